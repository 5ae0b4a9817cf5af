#include "gradient_text.h"

#include "hex_text.h"
#include "utf8_characters.h"

#include <array>
#include <cmath>

namespace tintomat {

namespace {

using Channels = std::array<int, 3>;

// The channels come back out of the hex text, red from its first pair.
Channels SplitChannels(ColorValue color)
{
    const std::string rgb = ColorToRgbHex(color);
    return {HexDigitsValue(rgb.substr(0, 2)), HexDigitsValue(rgb.substr(2, 2)),
            HexDigitsValue(rgb.substr(4, 2))};
}

void AppendChannel(std::string& out, double running)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The default rounding mode rounds half to even. The running value cannot leave 0..255 by
    // more than rounding noise; the clamp keeps two digits whatever happens.
    double rounded = std::nearbyint(running);
    rounded = rounded < 0.0 ? 0.0 : (rounded > 255.0 ? 255.0 : rounded);
    const auto value = static_cast<unsigned>(rounded);
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
}

} // namespace

std::string BuildGradientText(ColorValue start, ColorValue end, std::string_view text,
                              CodeStyle style, std::string_view alphaHex)
{
    std::string result;
    const std::size_t count = Utf8CharacterCount(text);
    if (count == 0) {
        return result;
    }
    const Channels from = SplitChannels(start);
    const Channels to = SplitChannels(end);
    std::array<double, 3> step{};
    std::array<double, 3> running{};
    for (std::size_t c = 0; c < 3; ++c) {
        step[c] = static_cast<double>(to[c] - from[c]) / static_cast<double>(count);
        running[c] = from[c];
    }

    const bool mapEditor = style == CodeStyle::MapEditor;
    const std::size_t perCharacter = mapEditor ? 10 + alphaHex.size() : 23;
    result.reserve(text.size() + count * perCharacter);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        result.append(mapEditor ? "|c" : "[Color=#");
        if (mapEditor) {
            result.append(alphaHex);
        }
        for (double value : running) {
            AppendChannel(result, value);
        }
        if (!mapEditor) {
            result += ']';
        }
        result.append(text.substr(at, length));
        result.append(mapEditor ? "|r" : "[/color]");
        // Carried by addition from one character to the next, never recomputed from the index:
        // the rounding of the sum decides ties such as 0.5000000000000001.
        for (std::size_t c = 0; c < 3; ++c) {
            running[c] += step[c];
        }
        at += length;
    }
    return result;
}

} // namespace tintomat
