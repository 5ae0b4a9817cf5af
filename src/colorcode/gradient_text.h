#pragma once

#include "color_mixing.h"
#include "color_value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// Every character of the text in a color code of its own, stepping linearly from the start
// color toward the end color, which itself is never reached. Characters are those of the UTF-8
// text, so no multi-byte character is ever cut in two.
std::string BuildGradientText(ColorValue start, ColorValue end, std::string_view text,
                              CodeStyle style, std::string_view alphaHex);
// The same handed out in pieces, so that neither the gradient nor its characters are ever held
// whole.
void WriteGradientText(ColorValue start, ColorValue end, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put);

// A stop of a gradient: its color, and its place from 0 to 100 %, spread evenly among the places
// given around it when missing (the first at 0, the last at 100).
struct GradientStop
{
    ColorValue color;
    std::optional<double> position;
};

// A gradient of 2 to 16 stops, mixed in a color space; with `reachEnd` the last character gets
// the last stop's color (its place i / (n − 1)), else it stops one step short (i / n), as the
// window's gradient button does.
struct GradientStyle
{
    std::vector<GradientStop> stops;
    MixSpace space = MixSpace::Srgb;
    bool reachEnd = false;
};

// The place of each stop, from 0 to 100, never going back.
std::vector<double> StopPositions(const std::vector<GradientStop>& stops);
// The color at a place `t` from 0 to 1 of the gradient.
ColorValue GradientColorAt(const GradientStyle& gradient, double t);

// A gradient of any stops over the characters of the text, each in a code of its own. Two stops
// at 0 and 100 % in sRGB that do not reach the end write exactly what the two-color form writes.
void WriteGradientText(const GradientStyle& gradient, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put);

} // namespace tintomat
