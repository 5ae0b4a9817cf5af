#pragma once

#include <cstddef>
#include <string_view>

namespace tintomat {

// Length in bytes of the character that starts at `at`: a whole UTF-8 sequence when one is
// there, otherwise the single byte, so that broken input still moves forward one byte at a time.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// The code point of one character as Utf8CharacterLength delimits it; U+FFFD for a byte that
// stands alone without being ASCII.
char32_t Utf8CharacterValue(std::string_view character);

// Whether the whole text is UTF-8 by Utf8CharacterLength's rules: no overlong form, no
// surrogate, nothing beyond U+10FFFF, no sequence cut short.
bool IsUtf8(std::string_view text);

// Number of characters Utf8CharacterLength splits the text into.
std::size_t Utf8CharacterCount(std::string_view text);

} // namespace tintomat
