#pragma once

#include "gradient_fit.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A text that holds a gradient among letters of its own: what stands before the first code
// that colors a letter, the gradient's codes, and what stands after the last letter they color
// (the "|r" that closes it included in the gradient).
struct GradientSpan
{
    std::string_view before;
    std::string_view coded;
    std::string_view after;
};
GradientSpan FindGradientSpan(std::string_view text);

// A colored text taken back: its gradient read from the codes alone, what stands around it
// kept byte for byte, so that the gradient made again between them gives the text back.
struct TakenBack
{
    std::string before;
    TakenGradient taken; // of the coded part only: its letters, its stops, how close they come
    std::string after;
};

// The one way a coded string is taken back, for the workshop and the command line alike;
// nothing when fewer than two color codes color anything.
std::optional<TakenBack> TakeColoredBack(std::string_view text);

} // namespace tintomat
