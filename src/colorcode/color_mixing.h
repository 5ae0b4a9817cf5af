#pragma once

#include "color_value.h"

namespace tintomat {

// How two colors are mixed between two stops of a gradient.
enum class MixSpace
{
    Srgb,  // channel by channel on the bytes, the rule of the window's gradient button
    Oklab, // in OKLab, where equal steps look equal (Björn Ottosson, 2020)
};

struct Oklab
{
    double lightness;
    double a;
    double b;
};

Oklab ToOklab(ColorValue color);
// Each channel rounded to the nearest byte and clipped to 0–255.
ColorValue FromOklab(const Oklab& color);

// The color a fraction `t` (0 to 1) of the way from `from` to `to`.
ColorValue MixColors(ColorValue from, ColorValue to, double t, MixSpace space);

} // namespace tintomat
