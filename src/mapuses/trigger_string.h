#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tintomat {

// The number of the table's string a value refers to: "TRIGSTR_12", "TRIGSTR_006" (leading
// zeros as the World Editor writes them); nothing for any other value, inline text.
std::optional<std::size_t> TriggerStringNumber(std::string_view value);

} // namespace tintomat
