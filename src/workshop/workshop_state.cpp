/*
 * Turns a draft into a compact JSON object and back, and keeps it under one settings key. Reading
 * is strict about the stops, where one bad value refuses the whole draft, and lenient about the
 * rest, where a missing or mistyped member falls back to a default and numbers are brought into
 * range. Writer and reader must use the same member names, since a name known to one alone would
 * quietly read as its default.
 */
#include "workshop_state.h"

#include "platform/session/program_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tintomat {

namespace {

// Shared by KeptWorkshopState and KeepWorkshopState; under another key, drafts already kept would
// not be found.
const QString kStateKey = QStringLiteral("atelierDeDegrades/etat");

} // namespace

QByteArray StateToJson(const WorkshopDraft& draft)
{
    QJsonArray stops;
    for (const WorkshopStop& stop : draft.stops) {
        stops.append(QJsonObject{{QStringLiteral("couleur"), static_cast<qint64>(stop.color)},
                                 {QStringLiteral("place"), stop.place}});
    }
    // The mixing is written as a yes or no, yes for Oklab; the reader takes no, or a missing
    // member, as Srgb.
    const QJsonObject object{
        {QStringLiteral("texte"), QString::fromStdString(draft.text)},
        {QStringLiteral("couleurs"), stops},
        {QStringLiteral("choisie"), draft.chosen},
        {QStringLiteral("oklab"), draft.space == MixSpace::Oklab},
        {QStringLiteral("atteindreFin"), draft.reachEnd},
        {QStringLiteral("sansFermeture"), draft.savings.noClosing},
        {QStringLiteral("blancsNus"), draft.savings.bareBlanks},
        {QStringLiteral("lettres"), draft.savings.lettersPerColor},
        {QStringLiteral("budget"), draft.budget},
        {QStringLiteral("budgetOctets"), draft.budgetBytes},
        {QStringLiteral("avant"), QString::fromStdString(draft.before)},
        {QStringLiteral("apres"), QString::fromStdString(draft.after)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<WorkshopDraft> StateFromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Bytes that do not parse give a null document, which is no object either, so both cases end
    // here.
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    WorkshopDraft draft;
    draft.text = object.value(QStringLiteral("texte")).toString().toStdString();
    for (const QJsonValue stop : object.value(QStringLiteral("couleurs")).toArray()) {
        // The defaults lie outside the ranges checked below, so a missing or mistyped member
        // refuses the draft. For the place, -1 would not do: it is kSpread, a valid value.
        const qint64 color = stop.toObject().value(QStringLiteral("couleur")).toInteger(-1);
        const int place = stop.toObject().value(QStringLiteral("place")).toInt(-2);
        if (color < 0 || color > 0xFFFFFF || place < WorkshopStop::kSpread || place > 100) {
            return std::nullopt;
        }
        draft.stops.push_back({static_cast<ColorValue>(color), place});
    }
    // A missing "couleurs" reads as an empty list and stops here, before the clamp below, whose
    // upper bound would be -1 with no stops.
    if (draft.stops.size() < kFewestStops || draft.stops.size() > kMostStops) {
        return std::nullopt;
    }
    // A choice of 9 among 3 stops becomes 2, the last.
    draft.chosen = std::clamp(object.value(QStringLiteral("choisie")).toInt(), 0,
                              static_cast<int>(draft.stops.size()) - 1);
    draft.space = object.value(QStringLiteral("oklab")).toBool() ? MixSpace::Oklab : MixSpace::Srgb;
    draft.reachEnd = object.value(QStringLiteral("atteindreFin")).toBool();
    draft.savings.noClosing = object.value(QStringLiteral("sansFermeture")).toBool();
    draft.savings.bareBlanks = object.value(QStringLiteral("blancsNus")).toBool();
    // Missing gives 1; 0 is raised to 1 and 250 lowered to 100.
    draft.savings.lettersPerColor =
        std::clamp(object.value(QStringLiteral("lettres")).toInt(1), 1, 100);
    draft.budget = object.value(QStringLiteral("budget")).toBool();
    // Missing gives 1023, as in a new WorkshopDraft.
    draft.budgetBytes =
        std::clamp(object.value(QStringLiteral("budgetOctets")).toInt(1023), 1, 1 << 24);
    draft.before = object.value(QStringLiteral("avant")).toString().toStdString();
    draft.after = object.value(QStringLiteral("apres")).toString().toStdString();
    return draft;
}

std::optional<WorkshopDraft> KeptWorkshopState()
{
    return StateFromJson(ProgramSettings().value(kStateKey).toByteArray());
}

void KeepWorkshopState(const WorkshopDraft& draft)
{
    ProgramSettings().setValue(kStateKey, StateToJson(draft));
}

} // namespace tintomat
