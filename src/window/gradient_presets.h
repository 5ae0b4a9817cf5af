#pragma once

#include "colorcode/gradient_text.h"

#include <QByteArray>
#include <QString>
#include <optional>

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
// Nothing for a file that is not such a preset, or holds fewer than 2 or more than 16 colors.
std::optional<GradientPreset> PresetFromJson(const QByteArray& json);

} // namespace tintomat
