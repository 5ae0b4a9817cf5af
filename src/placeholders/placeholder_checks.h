#pragma once

#include "gamerules/text_kinds.h"
#include "object_values.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A problem of a text's placeholders, in French, at its bytes in the text.
struct PlaceholderProblem
{
    ProblemLevel level;
    std::size_t begin;
    std::size_t end;
    std::string message;
};

// The problems of each placeholder of a text, given the map's objects: an object the map does
// not have whose id is not one of the game's, a key no object of its kind has, a level past the
// object's levels (the game writes 0), a real below 1 written without "%" (the game writes 0),
// a placeholder the game does not read. In the order of the text.
std::vector<PlaceholderProblem> CheckPlaceholders(std::string_view text,
                                                  const ObjectValues& values);

} // namespace tintomat
