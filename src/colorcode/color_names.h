#pragma once

#include "color_value.h"

#include <string>

namespace tintomat {

// The French name of the named color nearest to `color` ("bleu moyen" for 0000C0), for those
// who do not see it.
std::string FrenchColorName(ColorValue color);

// What a screen reader says of a color: its name and its digits RRGGBB ("bleu moyen, 0000C0").
std::string SpokenColor(ColorValue color);

} // namespace tintomat
