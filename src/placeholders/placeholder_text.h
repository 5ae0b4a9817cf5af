#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A placeholder of a tooltip as typed: "<A000,DataA1>", "<A000,Cool1,%>".
struct Placeholder
{
    enum class Form
    {
        Whole,      // "<ID,KEY>" or "<ID,KEY,MOD>" with a modifier the game's strings use
        Unclosed,   // "<A000,DataA1" and no ">" before the line or the text ends
        BadKey,     // "<A000,>" or a key that is not letters and a number
        BadModifier // "<A000,DataA1,x>": neither "%" nor "."
    };
    Form form = Form::Whole;
    std::size_t begin = 0; // its "<"
    std::size_t end = 0;   // behind its ">" (behind what was read, unclosed)
    std::string object;    // four characters
    std::string key;       // "DataA1", as typed
    std::string keyName;   // the key without its trailing number: "DataA"
    int number = 0;        // the key's trailing number (a level, for most keys); 0 when none
    char modifier = '\0';  // '%', '.' or none
};

// Every placeholder of a text, in order: each "<" followed by four letters or digits and a
// comma starts one; any other "<" is text. Linear in the text.
std::vector<Placeholder> FindPlaceholders(std::string_view text);

// Whether a text holds anything that starts a placeholder.
bool HasPlaceholders(std::string_view text);

} // namespace tintomat
