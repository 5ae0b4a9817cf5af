#pragma once

#include "colorcode/color_value.h"

#include <cstddef>
#include <vector>

namespace tintomat {

// The colors the workshop picked last, the latest first, kept in the program's settings.
inline constexpr std::size_t kRecentColors = 8;
std::vector<ColorValue> RecentColors();
void RememberRecentColor(ColorValue color);

} // namespace tintomat
