#pragma once

#include <cstdint>

namespace tintomat {

// A color as the swatches and color dialogs hold it: 0x00BBGGRR, red in the lowest byte.
using ColorValue = std::int32_t;

// The color written 0xRRGGBB, as tables of colors are written.
constexpr ColorValue FromRgb(unsigned rgb)
{
    return static_cast<ColorValue>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

enum class CodeStyle
{
    MapEditor, // |cAARRGGBB text |r
    Forum,     // [color=RRGGBB] text [/color]
};

} // namespace tintomat
