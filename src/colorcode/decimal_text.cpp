#include "decimal_text.h"

#include <charconv>

namespace tintomat {

std::optional<double> ParseDecimal(std::string_view text)
{
    double value = 0.0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

} // namespace tintomat
