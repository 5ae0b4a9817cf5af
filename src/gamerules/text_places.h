#pragma once

#include <cstddef>
#include <string_view>

namespace tintomat {

// The line and column of places in a text read through views of it (the whole text, or the
// pieces it comes in), lines split at line feeds, columns counted in characters from 1. Places
// only ever move forward, so that finding them all costs one pass over the text.
class TextPlaces
{
public:
    // Moves to `at`, a place of the text within `view`, which starts at `base` in the text and
    // holds every byte from the last place found.
    void MoveTo(std::string_view view, std::size_t base, std::size_t at);

    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

private:
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

} // namespace tintomat
