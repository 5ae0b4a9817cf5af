#pragma once

#include "hex_text.h"

#include <cstddef>
#include <string_view>

namespace tintomat {

// How the game reads the markup of its texts: everything that starts with a pipe. The one
// reader of it, for the rules of the game, the gradients and the stripping of codes.

// "|c" and the eight hex digits AARRGGBB.
inline constexpr std::size_t kColorCodeLength = 10;

enum class MarkupKind
{
    Color,          // "|c" + eight hex digits: a new color
    Reset,          // "|r": back to the default color
    LineBreak,      // "|n"
    Pipe,           // "||": one pipe shown, the character behind it only a character
    MalformedColor, // "|c" without its eight digits: the two characters shown as typed
    LonePipe,       // "|" before anything else, or at the end: the pipe shown
};

struct Markup
{
    MarkupKind kind;
    std::size_t length; // the bytes it takes, from its pipe
};

// The letter of a marker, in either case: `lower` is 'c', 'r' or 'n'.
inline bool IsMarkerLetter(char c, char lower)
{
    return c == lower || c == lower - 'a' + 'A';
}

// What the pipe at `at` starts.
inline Markup MarkupAt(std::string_view text, std::size_t at)
{
    if (at + 1 == text.size()) {
        return {MarkupKind::LonePipe, 1};
    }
    const char next = text[at + 1];
    if (IsMarkerLetter(next, 'c')) {
        return CodeDigitsFollow(text, at) ? Markup{MarkupKind::Color, kColorCodeLength}
                                          : Markup{MarkupKind::MalformedColor, 2};
    }
    if (IsMarkerLetter(next, 'r')) {
        return {MarkupKind::Reset, 2};
    }
    if (IsMarkerLetter(next, 'n')) {
        return {MarkupKind::LineBreak, 2};
    }
    if (next == '|') {
        return {MarkupKind::Pipe, 2};
    }
    return {MarkupKind::LonePipe, 1};
}

} // namespace tintomat
