#pragma once

#include "gamerules/text_kinds.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

enum class ScriptLanguage
{
    Jass, // war3map.j
    Lua,  // war3map.lua
};

// One string literal of a map's script.
struct ScriptString
{
    std::string text;       // as the game gets it: the language's escapes resolved
    std::size_t line = 0;   // of its opening quote, from 1
    std::size_t column = 0; // in characters from 1
    std::size_t begin = 0;  // the literal's bytes in the script, quotes included
    std::size_t end = 0;
    std::string_view call;        // the function whose argument it is in, innermost; empty if none
    std::size_t argument = 0;     // which of that function's arguments, from 0
    std::optional<TextKind> kind; // when that argument is text a text native shows
};

// Every string literal of the script in order, in one pass over its bytes: comments skipped,
// JASS's rawcodes ('hfoo') and Lua's long brackets told apart from strings. `call` views the
// script. A literal the file ends in is taken up to the end.
std::vector<ScriptString> ReadScriptStrings(std::string_view script, ScriptLanguage language);

} // namespace tintomat
