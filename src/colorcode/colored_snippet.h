#pragma once

#include "color_value.h"

#include <string>
#include <string_view>

namespace tintomat {

// One text in one color. The text goes in unchanged; the alpha digits appear in the map-editor
// style only.
std::string BuildColoredSnippet(ColorValue color, std::string_view text, CodeStyle style,
                                std::string_view alphaHex);

} // namespace tintomat
