/*
 * Puts a count before its noun, leaving the choice between singular and plural to one rule: 1
 * gives "1 chaîne", 2 gives "2 chaînes".
 */
#include "wording/french_count.h"

namespace tintomat {

std::string_view AgreeingWith(std::uint64_t count, std::string_view singular,
                              std::string_view plural)
{
    return count < 2 ? singular : plural;
}

std::string CountOf(std::uint64_t count, std::string_view singular, std::string_view plural)
{
    std::string said = std::to_string(count);
    said += ' ';
    said += AgreeingWith(count, singular, plural);
    return said;
}

} // namespace tintomat
