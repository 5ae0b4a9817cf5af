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
// Ways of writing a map-editor gradient in fewer bytes, each keeping what the game shows. With
// any of them, neighbours of one color share one code.
struct GradientSavings
{
    bool noClosing = false;  // one "|r" at the very end: the game switches color at each "|c"
    bool bareBlanks = false; // what draws nothing takes no code and no color step
    int lettersPerColor = 1; // this many characters in a row share one code and one color

    bool Any() const { return noClosing || bareBlanks || lettersPerColor > 1; }
    friend bool operator==(const GradientSavings&, const GradientSavings&) = default;
};

// The fewest stops a gradient has, and the most.
inline constexpr std::size_t kFewestStops = 2;
inline constexpr std::size_t kMostStops = 16;

struct GradientStyle
{
    std::vector<GradientStop> stops;
    MixSpace space = MixSpace::Srgb;
    bool reachEnd = false;
    GradientSavings savings; // for the map editor's codes only
};

// The place of each stop, from 0 to 100, never going back.
// Whether a character (a unit the writer colors) draws nothing: blanks and line ends, which a
// gradient with bare blanks leaves without a code and without a color step. The reader of
// gradients counts letters by the same rule.
bool DrawsNothing(std::string_view unit);

std::vector<double> StopPositions(const std::vector<GradientStop>& stops);
// The color at a place `t` from 0 to 1 of the gradient.
ColorValue GradientColorAt(const GradientStyle& gradient, double t);

// The same for many places of one gradient: the stops' places and colors read once.
class GradientSampler
{
public:
    explicit GradientSampler(const GradientStyle& gradient);
    ColorValue At(double t) const;

private:
    const GradientStyle& gradient_;
    std::vector<double> positions_;
    std::vector<Oklab> oklab_;
};

// A gradient of any stops over the characters of the text, each in a code of its own. Two stops
// at 0 and 100 % in sRGB that do not reach the end write exactly what the two-color form writes.
void WriteGradientText(const GradientStyle& gradient, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put);

// The fewest savings (then the fewest letters per color) with which the gradient of `text`, beside
// `besideBytes` bytes of other text, holds in `budget` bytes; nothing when none does.
std::optional<GradientSavings> SavingsWithin(const GradientStyle& gradient, std::string_view text,
                                             std::string_view alphaHex, std::size_t besideBytes,
                                             std::size_t budget);

} // namespace tintomat
