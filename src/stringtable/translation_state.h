#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// Whether a visible text has a word: two letters in a row.
bool HasWords(std::string_view visible);

// The one rule of what "translated" means, for the PO export, the comparison and every count:
// a language's string whose visible text is its source's, letter for letter, where that text
// has words, is still to translate; both as the map holds them.
bool LeftUntranslated(std::string_view source, std::string_view translation);

// Letters of the source's script left in a translation written in another one (Cyrillic
// letters in a French string), in French with the first such word; nothing when the scripts
// agree or none is left. What the game fills in ("<A000,DataA1>") is no one's words.
std::optional<std::string> SourceLettersLeft(std::string_view source, std::string_view translation);

} // namespace tintomat
