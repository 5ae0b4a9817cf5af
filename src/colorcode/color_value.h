#pragma once

#include <cstdint>

namespace tintomat {

// A color as the swatches and color dialogs hold it: 0x00BBGGRR, red in the lowest byte.
using ColorValue = std::int32_t;

enum class CodeStyle
{
    MapEditor, // |cAARRGGBB text |r
    Forum,     // [color=RRGGBB] text [/color]
};

} // namespace tintomat
