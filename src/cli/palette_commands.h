#pragma once

#include "presets/preset_file.h"

#include <QString>
#include <optional>
#include <vector>

namespace tintomat {

// The built-in presets, then those the user saved in the workshop.
std::vector<NamedGradient> AllPresets();
// One of them by its name, case aside.
std::optional<NamedGradient> PresetNamed(const QString& name);

} // namespace tintomat
