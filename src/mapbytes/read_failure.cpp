/*
 * Builds a failure's one-line message, its byte offset grouped by threes.
 */
#include "read_failure.h"

namespace tintomat {

std::string GroupedFigures(std::size_t number)
{
    const std::string figures = std::to_string(number);
    std::string out;
    out.reserve(figures.size() + figures.size() / 3);
    for (std::size_t at = 0; at < figures.size(); ++at) {
        // Breaks where the digits left divide by three: 1204 gets its space before the 2.
        if (at > 0 && (figures.size() - at) % 3 == 0) {
            out += ' ';
        }
        out += figures[at];
    }
    return out;
}

std::string Describe(const ReadFailure& failure)
{
    return failure.file + " : octet " + GroupedFigures(failure.offset) + " : " + failure.reason;
}

} // namespace tintomat
