#pragma once

#include "color_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// Six uppercase hex digits RRGGBB, red first: the reverse byte order of the ColorValue.
std::string ColorToRgbHex(ColorValue color);
// The color of six hex digits RRGGBB of either case; nothing for anything else.
std::optional<ColorValue> RgbHexToColor(std::string_view digits);

// Whether the character is a hex digit, of either case. Inline: the scans call it per byte.
inline bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether every character of the text is a hex digit.
inline bool AllHexDigits(std::string_view digits)
{
    for (const char c : digits) {
        if (!IsHexDigit(c)) {
            return false;
        }
    }
    return true;
}

// Whether the eight digits of a color code, AARRGGBB, stand behind the "|c" at `at`.
inline bool CodeDigitsFollow(std::string_view text, std::size_t at)
{
    return text.size() - at >= 10 && AllHexDigits(text.substr(at + 2, 8));
}

// Appends the byte's two uppercase hex digits.
void AppendHexByte(std::string& out, unsigned value);

// Value of a short run of hex digits. Only "0"-"9" and uppercase "A"-"F" count; any other
// character adds nothing but still takes up its place. Held as a 16-bit signed integer.
std::int16_t HexDigitsValue(std::string_view digits);

// Two (or, above 100 %, more) uppercase alpha digits for a percentage text, rounded half to
// even after multiplying by the double 2.55. The text is read as a plain decimal number,
// whatever the user's locale. No result for a text that is not a finite, non-negative number.
std::optional<std::string> PercentToAlphaHex(std::string_view percent);

// The alpha digits an append writes for the text of a percentage box: its value brought into
// 0 to 100, a text that is not a number (an empty box) reading 0. Always two digits.
std::string ClampedPercentToAlphaHex(std::string_view percent);

} // namespace tintomat
