#pragma once

#include "preset_file.h"

#include <vector>

namespace tintomat {

// The presets the user saved, kept in the program's settings as their files hold them: the one
// owner of that store, for the workshop that writes it and the command line that reads it.
std::vector<NamedGradient> UserPresets();
void KeepUserPresets(const std::vector<NamedGradient>& presets);

} // namespace tintomat
