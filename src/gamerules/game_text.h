#pragma once

#include "colorcode/hex_text.h"
#include "text_kinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

// Appends the color's six uppercase hex digits, RRGGBB.
inline void AppendRgbHex(std::string& out, Rgb color)
{
    for (const std::uint8_t channel : {color.red, color.green, color.blue}) {
        AppendHexByte(out, channel);
    }
}

// The game's default text color, and the dark background of its tooltips.
inline constexpr Rgb kDefaultTextColor{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kTooltipBackground{0x0C, 0x0C, 0x14};

// A stretch of one line drawn in one color: bytes of GameText::shown.
struct GameRun
{
    std::size_t begin;
    std::size_t length;
    Rgb color;
};

enum class ProblemKind
{
    UnclosedColor,     // a color still open at the end: it runs to the end of the text
    ResetWithoutColor, // a reset with nothing open: it does nothing
    MalformedColor,    // "|c" without eight hex digits: shown as typed
    IgnoredAlpha,      // an alpha other than FF: the game draws text opaque
    PipeBeforeLetter,  // "||" then c, r or n: a pipe and the letter, not a code
    LonePipe,          // "|" then a character that makes no code: shown as typed
    PipeSeparator,     // "|" then a blank or the end of a line: a separator many authors use
    PipeAtEnd,         // "|" at the very end of the text: shown
    OrphanCode,        // "c" and eight hex digits after a blank, a line start or a code: a lost "|"
    LineBreakForColor, // "|n" then six or eight hex digits and a letter: "|c" meant
    ForgottenAlpha,    // a code whose last two digits start the word behind it: six digits meant
    FaintColor,        // a color that can hardly be read on the tooltips' background
    LineBreakInMessage, // "|n" in a message to players, where the game does not break the line
    Size,               // the text's size against the budget of its kind
};

// What a map author should know, with its place: line and column (from 1, the column counted
// in characters, the lines split where the text has a line feed) and the bytes to select.
struct GameProblem
{
    ProblemKind kind;
    ProblemLevel level;
    std::size_t line;
    std::size_t column;
    std::size_t begin;
    std::size_t end;
    // The alpha digits that are ignored, the letter behind "||", or the character behind a
    // lone "|" (UTF-8, empty when it cannot be shown).
    std::array<char, 4> detail{};
    Rgb color{};                // the faint color
    TextKind where{};           // the kind of text it was read as
    std::size_t bytes = 0;      // for the size: the text's bytes
    std::size_t characters = 0; // and for a quest, its characters
    // Where the place falls in what the game draws: the game's line (from 0, split where the
    // text breaks the line, by "|n" or a line feed) and the byte of GameText::shown that the
    // next thing drawn takes.
    std::size_t gameLine = 0;
    std::size_t shown = 0;
};

// What the problem means, in French.
std::string ProblemMessage(const GameProblem& problem);

// The most problems of one level a whole reading keeps, the size aside: more could not be read
// in a list, and a text made of nothing but codes would cost many times its size to hold them
// all.
inline constexpr std::size_t kMostProblemsKept = 1000;

// The WCAG contrast ratio of two colors, from 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// Below this ratio against the tooltips' background, a color can hardly be read.
inline constexpr double kLeastContrast = 2.0;

// Held flat, so that reading a long text costs no allocation per run.
struct GameText
{
    std::string shown;                 // every drawn character, valid UTF-8, line after line
    std::vector<GameRun> runs;         // in the order they are drawn
    std::vector<std::size_t> lineEnds; // per line, the index of the run behind its last one
    // The first kMostProblemsKept of each level in the order of the text; the size comes last.
    std::vector<GameProblem> problems;
    // Per level, found in the text behind those kept.
    std::array<std::size_t, kProblemLevels> problemsLeftOut{};

    std::size_t LineCount() const { return lineEnds.size(); } // at least one
    std::span<const GameRun> Line(std::size_t line) const
    {
        const std::size_t first = line == 0 ? 0 : lineEnds[line - 1];
        return {runs.data() + first, lineEnds[line] - first};
    }
    std::string_view Text(const GameRun& run) const
    {
        return std::string_view(shown).substr(run.begin, run.length);
    }
};

// What the game draws for a text, by the rules of game_rules.cpp, and the problems it would
// show where a text of that kind is shown. Linear in the text; any bytes are accepted.
GameText ReadAsTheGame(std::string_view text, TextKind kind = TextKind::Tooltip);

// Told what the game draws as a reading goes, so that nothing of the text need be held.
class GameTextSink
{
public:
    virtual ~GameTextSink() = default;
    // Characters drawn in one color, valid UTF-8; one stretch may come in several calls.
    virtual void Shown(std::string_view characters, Rgb color) = 0;
    virtual void LineBreak() = 0;
    // In the order of the text, but for the color left open, told at the end before the size.
    virtual void Problem(const GameProblem& problem) = 0;
};

// The same reading of a text given in pieces cut anywhere, with memory bounded whatever the
// text's length.
class GameReader
{
public:
    explicit GameReader(GameTextSink& sink, TextKind kind = TextKind::Tooltip);
    ~GameReader();
    GameReader(const GameReader&) = delete;
    GameReader& operator=(const GameReader&) = delete;

    void Add(std::string_view piece);
    // The end of the text: the last line, the color left open, the size.
    void Finish();

private:
    class State;
    std::unique_ptr<State> state_;
};

} // namespace tintomat
