#pragma once

#include <cstddef>
#include <string_view>

namespace tintomat {

// Fast searches over the bytes of a text, sixteen at a time where the processor allows.

// First position p in [from, to) where text[p] == first and text[p + 1] == second; `to`. The byte
// behind each tested position must exist: to < text.size().
std::size_t FindBytePair(std::string_view text, std::size_t from, std::size_t to, char first,
                         char second);

// First position p in [from, to) holding a space, or a pipe followed by "n" within [from, to);
// `to` when there is none.
std::size_t FindSpaceOrLineBreak(std::string_view text, std::size_t from, std::size_t to);

struct ByteCounts
{
    std::size_t spaces = 0;
    std::size_t pipes = 0;
};

ByteCounts CountSpacesAndPipes(std::string_view text);

} // namespace tintomat
