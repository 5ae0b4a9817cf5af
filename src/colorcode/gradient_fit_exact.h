#pragma once

#include "gradient_text.h"

#include <functional>
#include <optional>
#include <vector>

namespace tintomat {

// The colors a gradient's codes read give at the places of its color steps: each step's place
// from 0 to 1, as the writer reckons it, and its color.
struct GradientSamples
{
    std::vector<double> places;
    std::vector<ColorValue> colors;
};

// The fewest stops mixed in sRGB, each at a whole percent or where stops spread evenly stand,
// that give every sample its color to the byte, as the gradient's own sampler rounds it; with
// `twoColorSteps`, two stops at 0 and 100 % step as the window's two-color form does. Each way
// found, fewest stops first, the last at 100 % before others and the roundest places first, is
// handed to `accept`, which checks it by making the gradient again, until it takes one. Nothing
// when none is found within a bounded amount of work.
std::optional<std::vector<GradientStop>>
ExactSrgbStops(const GradientSamples& samples, bool twoColorSteps,
               const std::function<bool(const std::vector<GradientStop>&)>& accept);

} // namespace tintomat
