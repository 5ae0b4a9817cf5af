#pragma once

#include <string>

namespace tintomat {

// Something asked was refused, and why, in French words the user reads as they are. A routine
// that does a thing or refuses it returns std::optional<Refusal>: nothing when it was done.
struct Refusal
{
    std::string reason;

    friend bool operator==(const Refusal&, const Refusal&) = default;
};

} // namespace tintomat
