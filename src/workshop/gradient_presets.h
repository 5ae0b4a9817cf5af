#pragma once

#include "colorcode/built_in_gradients.h"
#include "colorcode/gradient_text.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tintomat {

// A gradient the user keeps under a name: its stops, its mixing, whether it reaches the end.
struct GradientPreset
{
    QString name;
    GradientStyle gradient;
};

// As a small JSON file: {"nom": …, "couleurs": [{"couleur": "RRGGBB", "place": 0–100 or
// null}, …], "espace": "srgb" or "oklab", "atteindreFin": true or false}.
QByteArray PresetToJson(const GradientPreset& preset);
// Read as ReadPreset reads it.
std::optional<GradientPreset> PresetFromJson(const QByteArray& json);

// What the workshop keeps between runs, in the program's settings: the user's presets, and the
// colors picked last, the latest first.
std::vector<GradientPreset> LoadUserPresets();
void KeepUserPresets(const std::vector<GradientPreset>& presets);
inline constexpr std::size_t kRecentColors = 8;
std::vector<ColorValue> RecentColors();
void RememberRecentColor(ColorValue color);

} // namespace tintomat
