/*
 * Converts colors and percentages to the hex digits of color codes and back. A ColorValue holds
 * red in its lowest byte while the text puts red first, so both directions swap the order. The two
 * percentage forms share one rounding step and differ in their treatment of unusable text: one
 * gives nothing, the other brings the value into range.
 */
#include "hex_text.h"

#include "decimal_text.h"

#include <cmath>

namespace tintomat {

namespace {

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

int UpperHexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

} // namespace

void AppendHexByte(std::string& out, unsigned value)
{
    out += kUpperHexDigits[(value >> 4) & 0xF];
    out += kUpperHexDigits[value & 0xF];
}

std::string ColorToRgbHex(ColorValue color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    std::string hex;
    hex.reserve(6);
    AppendHexByte(hex, bits & 0xFF);
    AppendHexByte(hex, (bits >> 8) & 0xFF);
    AppendHexByte(hex, (bits >> 16) & 0xFF);
    return hex;
}

// Reads from the last digit backwards. The weight wraps to 0 after four digits, so only the last
// four count, and "FFFF" gives -1.
std::int16_t HexDigitsValue(std::string_view digits)
{
    // Unsigned arithmetic wraps modulo 2^16 like the 16-bit register the value is held in,
    // without the undefined behaviour of a signed overflow.
    std::uint16_t value = 0;
    std::uint16_t weight = 1;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        value = static_cast<std::uint16_t>(value + UpperHexDigitValue(*it) * weight);
        weight = static_cast<std::uint16_t>(weight * 16U);
    }
    return static_cast<std::int16_t>(value);
}

namespace {

std::optional<std::string> AlphaHexOf(double value)
{
    constexpr double kAlphaPerPercent = 2.55;
    // The default rounding mode rounds half to even, which the format's digits rely on.
    const double rounded = std::nearbyint(value * kAlphaPerPercent);
    // Caps the result at eight digits and keeps the conversion to an integer defined.
    if (rounded > 0xFFFFFFFFp0) {
        return std::nullopt;
    }
    auto whole = static_cast<std::uint64_t>(rounded);
    std::string hex;
    // Runs at least once, so 0 yields a digit, which is then padded to "00"; 200 percent gives
    // 510, written "1FE".
    do {
        hex.insert(hex.begin(), kUpperHexDigits[whole & 0xF]);
        whole >>= 4;
    } while (whole != 0);
    if (hex.size() == 1) {
        hex.insert(hex.begin(), '0');
    }
    return hex;
}

} // namespace

std::optional<std::string> PercentToAlphaHex(std::string_view percent)
{
    const std::optional<double> parsed = ParseDecimal(percent);
    // NaN and negative values must stop here, since the upper bound in AlphaHexOf lets both
    // through.
    if (!parsed || !std::isfinite(*parsed) || *parsed < 0.0) {
        return std::nullopt;
    }
    return AlphaHexOf(*parsed);
}

std::string ClampedPercentToAlphaHex(std::string_view percent)
{
    // At most 100 percent comes to at most 255, so AlphaHexOf has a result to dereference.
    const double value = ParseDecimal(percent).value_or(0.0);
    // Written so that a NaN reads 0 as well.
    return *AlphaHexOf(value > 100.0 ? 100.0 : (value >= 0.0 ? value : 0.0));
}

std::optional<ColorValue> RgbHexToColor(std::string_view digits)
{
    if (digits.size() != 6 || !AllHexDigits(digits)) {
        return std::nullopt;
    }
    // Either case, unlike HexDigitsValue.
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    const auto channel = [&](std::size_t at) {
        return static_cast<ColorValue>(digit(digits[at]) * 16 + digit(digits[at + 1]));
    };
    // "FF8000" becomes 0x0080FF.
    return channel(0) | (channel(2) << 8) | (channel(4) << 16);
}

} // namespace tintomat
