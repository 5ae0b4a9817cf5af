#include "trigger_string.h"

namespace tintomat {

std::optional<std::size_t> TriggerStringNumber(std::string_view value)
{
    constexpr std::string_view kPrefix = "TRIGSTR_";
    if (value.size() <= kPrefix.size() || value.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    // A number beyond nine significant figures is no string of a table the editor writes.
    std::size_t number = 0;
    std::size_t significant = 0;
    for (const char c : value.substr(kPrefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        if (number > 0 || c != '0') {
            if (++significant > 9) {
                return std::nullopt;
            }
        }
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number;
}

} // namespace tintomat
