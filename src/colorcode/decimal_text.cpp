#include "decimal_text.h"

#include <array>
#include <cstdint>

namespace tintomat {

// Read by hand rather than by std::from_chars, which not every standard library has for
// floating point (the web edition's has not): the digits as a whole number, then one division
// by a power of ten. Both are exact up to 2^53 and 10^22, so the one rounding is correct, as
// from_chars's is, for every number of up to fifteen digits; longer ones, which no one types for
// a percentage, may differ in their last bit, and keep their first nineteen digits. The same
// steps give the same bits on every machine.
std::optional<double> ParseDecimal(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    at += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int kept = 0;     // significant digits in `digits`
    int exponent = 0; // of ten, for what was dropped or stands behind the point
    bool any = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        any = true;
        if (kept < 19) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            kept += digits != 0 ? 1 : 0;
            exponent -= point ? 1 : 0;
        } else {
            exponent += point ? 0 : 1;
        }
    }
    if (!any) {
        return std::nullopt;
    }
    static constexpr std::array<double, 23> kPowers = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = static_cast<double>(digits);
    while (exponent < 0) {
        const int step = -exponent < 22 ? -exponent : 22;
        value /= kPowers[static_cast<std::size_t>(step)];
        exponent += step;
    }
    while (exponent > 0) {
        const int step = exponent < 22 ? exponent : 22;
        value *= kPowers[static_cast<std::size_t>(step)];
        exponent -= step;
    }
    return negative ? -value : value;
}

} // namespace tintomat
