/*
 * Mixes two colors, either channel by channel or through OKLab, where equal steps look more even
 * to the eye. The OKLab way decodes the sRGB bytes to linear light, goes through cone-like values
 * and their cube roots, mixes there, then undoes each step in reverse order. Both ways end in
 * FromChannels, which rounds and clamps.
 */
#include "color_mixing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintomat {

namespace {

// The channels of a color value, red first.
int Channel(ColorValue color, int index)
{
    // Red is in the lowest byte: 0x204080 has red 0x80, green 0x40 and blue 0x20.
    return (color >> (8 * index)) & 0xFF;
}

ColorValue FromChannels(const double (&channels)[3])
{
    ColorValue color = 0;
    for (int i = 0; i < 3; ++i) {
        // A mix in OKLab can fall outside what sRGB can show, so channels below 0 or above 255 are
        // clamped before the cast, which would otherwise spill into other channels or be
        // undefined.
        const double rounded = std::clamp(std::nearbyint(channels[i]), 0.0, 255.0);
        color |= static_cast<ColorValue>(rounded) << (8 * i);
    }
    return color;
}

double ToLinear(int byte)
{
    // A channel has 256 values: their light, worked out once, is looked up from then on.
    static const std::array<double, 256> kLinear = [] {
        std::array<double, 256> linear{};
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return kLinear[static_cast<std::size_t>(std::clamp(byte, 0, 255))];
}

// A cube by two products: std::pow would take a general path for it.
double Cube(double x)
{
    return x * x * x;
}

// Gives a value on the 0 to 255 scale, not yet rounded. Negative light takes the straight branch,
// so std::pow never gets a negative base, which would give NaN.
double FromLinear(double c)
{
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

} // namespace

// The matrices are those Björn Ottosson published with OKLab, from linear-light sRGB.
Oklab ToOklab(ColorValue color)
{
    const double r = ToLinear(Channel(color, 0));
    const double g = ToLinear(Channel(color, 1));
    const double b = ToLinear(Channel(color, 2));
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

ColorValue FromOklab(const Oklab& color)
{
    // Undoes ToOklab: the inverse matrix first, then cubes for its cube roots.
    const double l = Cube(color.lightness + 0.3963377774 * color.a + 0.2158037573 * color.b);
    const double m = Cube(color.lightness - 0.1055613458 * color.a - 0.0638541728 * color.b);
    const double s = Cube(color.lightness - 0.0894841775 * color.a - 1.2914855480 * color.b);
    const double channels[3] = {
        FromLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
        FromLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
        FromLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
    return FromChannels(channels);
}

ColorValue MixColors(ColorValue from, ColorValue to, double t, MixSpace space)
{
    if (space == MixSpace::Oklab) {
        const Oklab a = ToOklab(from);
        const Oklab b = ToOklab(to);
        return FromOklab({a.lightness + (b.lightness - a.lightness) * t, a.a + (b.a - a.a) * t,
                          a.b + (b.b - a.b) * t});
    }
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        // Halfway from 0 to 255 is 127.5, which FromChannels rounds to 128 in the default rounding
        // mode. `t` is not clamped here.
        channels[i] = Channel(from, i) + (Channel(to, i) - Channel(from, i)) * t;
    }
    return FromChannels(channels);
}

} // namespace tintomat
