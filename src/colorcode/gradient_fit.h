#pragma once

#include "gradient_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A gradient taken back from its codes: the letters it colors, the fewest stops (at most
// kMostStops) whose gradient gives every code's color back, with their places and the mixing,
// ending and savings that fit it best, and how far from the colors read it comes.
struct TakenGradient
{
    std::string letters;
    GradientStyle gradient;
    std::string alphaHex = "FF";  // the codes' opacity digits
    std::size_t codes = 0;        // the color codes read
    double largestDifference = 0; // between a code's color and the found one's, in OKLab
    // The letters written again with the gradient and alphaHex in the map editor's codes are
    // the text taken back, byte for byte: checked by writing them.
    bool byteExact = false;
};

// The largest difference in OKLab for which two colors pass for the same: what rounding to
// bytes leaves of a gradient the program made, well under what an eye tells apart.
inline constexpr double kSameColor = 0.02;

// Reads the map-editor codes of `text` by the game's rules; nothing when fewer than two color
// codes color anything. Stops that write the text again byte for byte come first when there are
// such: a gradient the program made in sRGB, its stops at distinct whole percents or spread
// evenly, always has them; then stops within kSameColor; another as close as sixteen stops come.
// In time about linear in the text's length, n log n at worst.
std::optional<TakenGradient> TakeGradientBack(std::string_view text);

} // namespace tintomat
