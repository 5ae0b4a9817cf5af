#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A level's text made from another level's.
struct LevelFromTemplate
{
    std::string text;
    // The numbers the author typed by hand (not in a placeholder nor a color code), left as they
    // were for the author to change: "75", "3".
    std::vector<std::string> handNumbers;
};

// Level `level`'s text from the template: the placeholders' levels set to it ("%d" of a research
// tip is the game's and is kept), the hand-typed numbers listed.
LevelFromTemplate MakeLevel(std::string_view templateText, int level);

// A word of a text: as typed, and as compared with another level's.
struct TextWord
{
    std::string typed;    // without its color codes
    std::string compared; // its numbers and its placeholders' levels as "#"
    bool operator==(const TextWord& other) const { return compared == other.compared; }
};

// The words of a text with its numbers, the levels of its placeholders and its color codes set
// aside: two levels' texts with the same words differ only in what the game fills.
std::vector<TextWord> WordsBesideNumbers(std::string_view text);

} // namespace tintomat
