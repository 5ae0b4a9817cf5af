#pragma once

#include <string_view>

namespace tintomat {

// A tooltip field of the object data and the field holding the hotkey its highlighted letter
// should be: the game reads the key from the one and shows the letter in the other.
struct TipAndKey
{
    std::string_view tip;
    std::string_view key;
};

inline constexpr TipAndKey kTipsAndKeys[] = {
    {"Tip", "Hotkey"}, {"Researchtip", "Researchhotkey"}, {"Untip", "Unhotkey"}};

} // namespace tintomat
