/*
 * Writes the workshop's state as a compact JSON object, reads it back, and keeps it under one key
 * of the program's settings. Keeping goes through StateToJson and fetching through StateFromJson,
 * so the two must agree on each JSON key and its type. Reading refuses the whole state when its
 * stops are wrong, but mends the other fields with defaults and clamps.
 */
#include "workshop_state.h"

#include "colorcode/gradient_text.h"
#include "platform/session/program_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tintomat {

namespace {

// With another key here, the state kept by earlier runs is no longer found.
const QString kStateKey = QStringLiteral("atelierDeDegrades/etat");

} // namespace

QByteArray StateToJson(const WorkshopState& state)
{
    QJsonArray stops;
    for (const auto& [color, place] : state.stops) {
        stops.append(QJsonObject{{QStringLiteral("couleur"), static_cast<qint64>(color)},
                                 {QStringLiteral("place"), place}});
    }
    const QJsonObject object{
        {QStringLiteral("texte"), state.text},
        {QStringLiteral("couleurs"), stops},
        {QStringLiteral("choisie"), state.chosen},
        {QStringLiteral("oklab"), state.oklab},
        {QStringLiteral("atteindreFin"), state.reachEnd},
        {QStringLiteral("sansFermeture"), state.noClosing},
        {QStringLiteral("blancsNus"), state.bareBlanks},
        {QStringLiteral("lettres"), state.lettersPerColor},
        {QStringLiteral("budget"), state.budget},
        {QStringLiteral("budgetOctets"), state.budgetBytes},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<WorkshopState> StateFromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    WorkshopState state;
    state.text = object.value(QStringLiteral("texte")).toString();
    for (const QJsonValue stop : object.value(QStringLiteral("couleurs")).toArray()) {
        // Both defaults lie outside the accepted ranges, so a missing or mistyped value refuses
        // the state. For a place it has to be -2, since -1 means spread.
        const qint64 color = stop.toObject().value(QStringLiteral("couleur")).toInteger(-1);
        const int place = stop.toObject().value(QStringLiteral("place")).toInt(-2);
        if (color < 0 || color > 0xFFFFFF || place < -1 || place > 100) {
            return std::nullopt;
        }
        state.stops.emplace_back(static_cast<ColorValue>(color), place);
    }
    if (state.stops.size() < kFewestStops || state.stops.size() > kMostStops) {
        return std::nullopt;
    }
    // Comes after the count check, as clamp needs an upper bound no lower than 0. With 3 stops, a
    // kept 7 becomes 2.
    state.chosen = std::clamp(object.value(QStringLiteral("choisie")).toInt(), 0,
                              static_cast<int>(state.stops.size()) - 1);
    state.oklab = object.value(QStringLiteral("oklab")).toBool();
    state.reachEnd = object.value(QStringLiteral("atteindreFin")).toBool();
    state.noClosing = object.value(QStringLiteral("sansFermeture")).toBool();
    state.bareBlanks = object.value(QStringLiteral("blancsNus")).toBool();
    // Missing gives 1; a kept 0 is raised to 1 and a kept 250 lowered to 100.
    state.lettersPerColor = std::clamp(object.value(QStringLiteral("lettres")).toInt(1), 1, 100);
    state.budget = object.value(QStringLiteral("budget")).toBool();
    state.budgetBytes =
        std::clamp(object.value(QStringLiteral("budgetOctets")).toInt(1023), 1, 1 << 24);
    return state;
}

std::optional<WorkshopState> KeptWorkshopState()
{
    // With nothing kept, the byte array is empty, parses to no object and so gives nothing.
    return StateFromJson(ProgramSettings().value(kStateKey).toByteArray());
}

void KeepWorkshopState(const WorkshopState& state)
{
    ProgramSettings().setValue(kStateKey, StateToJson(state));
}

} // namespace tintomat
