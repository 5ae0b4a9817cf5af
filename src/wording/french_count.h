#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintomat {

// The noun (and any adjective) agreeing with a count in French: 0 and 1 take the singular, as
// in "0 chaîne, 1 traduite", every other count the plural.
std::string_view AgreeingWith(std::uint64_t count, std::string_view singular,
                              std::string_view plural);

// The count in figures, a space, then the agreeing words: "1 chaîne", "412 chaînes".
std::string CountOf(std::uint64_t count, std::string_view singular, std::string_view plural);

} // namespace tintomat
