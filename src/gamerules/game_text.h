#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A color as the game draws text, opaque.
struct Rgb
{
    std::uint8_t red = 0xFF;
    std::uint8_t green = 0xFF;
    std::uint8_t blue = 0xFF;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The game's default text color, and the dark background of its tooltips.
inline constexpr Rgb kDefaultTextColor{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kTooltipBackground{0x0C, 0x0C, 0x14};

// A stretch of one line drawn in one color; its text is valid UTF-8.
struct GameRun
{
    std::string text;
    Rgb color;
    friend bool operator==(const GameRun&, const GameRun&) = default;
};

using GameLine = std::vector<GameRun>;

enum class ProblemKind
{
    UnclosedColor,     // a color still open at the end: it runs to the end of the text
    ResetWithoutColor, // a reset with nothing open: it does nothing
    MalformedColor,    // "|c" without eight hex digits: shown as typed
    IgnoredAlpha,      // an alpha other than FF: the game draws text opaque
    PipeBeforeLetter,  // "||" then c, r or n: a pipe and the letter, not a code
    Size,              // the text's size in bytes against the game's limit for one string
};

// What a map author should know, with its place: line and column (from 1, the column counted
// in characters, the lines split where the text has a line feed) and the bytes to select.
struct GameProblem
{
    ProblemKind kind;
    bool warning; // false for the size within the limit, which is only told
    std::size_t line;
    std::size_t column;
    std::size_t begin;
    std::size_t end;
    // The alpha digits that are ignored, or the letter behind "||".
    char detail[2];
};

// What the problem means, in French.
std::string ProblemMessage(const GameProblem& problem);

// The game's limit for one string, in bytes: a longer tooltip is cut or crashes the game.
inline constexpr std::size_t kGameStringLimit = 1023;

struct GameText
{
    std::vector<GameLine> lines;       // at least one, which may be empty
    std::vector<GameProblem> problems; // in the order of the text; the size comes last
};

// What the game draws for a text, by the rules of game_rules.cpp, and the problems it would
// show. Linear in the text; any bytes are accepted.
GameText ReadAsTheGame(std::string_view text);

} // namespace tintomat
