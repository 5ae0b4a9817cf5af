#pragma once

#include "color_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A color by its name, case, accents, blanks and hyphens aside: the 24 player colors in French
// ("rouge", "bleu clair") and in English ("red", "light blue"), which come first, then the CSS
// color names ("gold", "darkorange").
std::optional<ColorValue> ColorNamed(std::string_view name);

// The known names closest to one that is none, at most `most` of them, nearest first; none when
// nothing is near.
std::vector<std::string> NearestColorNames(std::string_view name, std::size_t most = 3);

// Every name, players' first, as "name RRGGBB" lines would list them.
struct NamedColor
{
    std::string_view name;
    ColorValue color;
};
std::vector<NamedColor> KnownColorNames();

} // namespace tintomat
