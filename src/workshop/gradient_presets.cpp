/*
 * Keeps the user's gradients and recent colors in the program settings and converts a gradient to
 * and from JSON. Each preset is stored as one JSON string in a list, each color as its hex digits.
 * Saving replaces the whole list, so a caller changes a loaded list and hands all of it back.
 */
#include "gradient_presets.h"

#include "colorcode/hex_text.h"
#include "platform/session/program_settings.h"
#include "presets/preset_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace tintomat {

std::vector<GradientPreset> LoadUserPresets()
{
    std::vector<GradientPreset> presets;
    const QStringList kept =
        ProgramSettings().value(QStringLiteral("atelierDeDegrades/prereglages")).toStringList();
    for (const QString& json : kept) {
        // An entry that cannot be read is skipped, so the result may be shorter than the stored
        // list, and saving it back drops that entry.
        if (auto preset = PresetFromJson(json.toUtf8())) {
            presets.push_back(std::move(*preset));
        }
    }
    return presets;
}

void KeepUserPresets(const std::vector<GradientPreset>& presets)
{
    QStringList kept;
    for (const GradientPreset& preset : presets) {
        kept << QString::fromUtf8(PresetToJson(preset));
    }
    ProgramSettings().setValue(QStringLiteral("atelierDeDegrades/prereglages"), kept);
}

std::vector<ColorValue> RecentColors()
{
    std::vector<ColorValue> colors;
    const QStringList kept = ProgramSettings()
                                 .value(QStringLiteral("atelierDeDegrades/couleursRecentes"))
                                 .toStringList();
    for (const QString& digits : kept) {
        // Unreadable digits are passed over without using up one of the kRecentColors places.
        if (const auto color = RgbHexToColor(digits.toStdString());
            color && colors.size() < kRecentColors) {
            colors.push_back(*color);
        }
    }
    return colors;
}

void RememberRecentColor(ColorValue color)
{
    std::vector<ColorValue> colors = RecentColors();
    // Erasing first turns a repeat into a move to the front: A, B, C with C remembered again
    // becomes C, A, B. The loop below then drops the oldest beyond the limit.
    std::erase(colors, color);
    colors.insert(colors.begin(), color);
    QStringList kept;
    for (std::size_t i = 0; i < colors.size() && i < kRecentColors; ++i) {
        kept << QString::fromStdString(ColorToRgbHex(colors[i]));
    }
    ProgramSettings().setValue(QStringLiteral("atelierDeDegrades/couleursRecentes"), kept);
}

QByteArray PresetToJson(const GradientPreset& preset)
{
    QJsonArray stops;
    for (const GradientStop& stop : preset.gradient.stops) {
        QJsonObject entry;
        entry.insert(QStringLiteral("couleur"), QString::fromStdString(ColorToRgbHex(stop.color)));
        // A stop without a position of its own is written as null, which keeps it distinct from
        // one set at 0.
        entry.insert(QStringLiteral("place"),
                     stop.position ? QJsonValue(*stop.position) : QJsonValue(QJsonValue::Null));
        stops.append(entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("nom"), preset.name);
    root.insert(QStringLiteral("couleurs"), stops);
    root.insert(QStringLiteral("espace"), preset.gradient.space == MixSpace::Oklab
                                              ? QStringLiteral("oklab")
                                              : QStringLiteral("srgb"));
    root.insert(QStringLiteral("atteindreFin"), preset.gradient.reachEnd);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<GradientPreset> PresetFromJson(const QByteArray& json)
{
    // The view does not own the bytes; they belong to json, which outlives this call. Its size is
    // passed along, so no closing zero is needed.
    std::optional<NamedGradient> read =
        ReadPreset(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    if (!read) {
        return std::nullopt;
    }
    return GradientPreset{QString::fromStdString(read->name), std::move(read->gradient)};
}

} // namespace tintomat
