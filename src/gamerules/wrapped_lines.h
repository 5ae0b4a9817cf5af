#pragma once

#include "game_text.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace tintomat {

// How wide drawn characters are, in the font of the window or the page that draws them: the
// one thing of the wrapping that is not the game's rule.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // The advance of one user-perceived character, valid UTF-8, in the unit of the width the
    // lines are wrapped to. Asked once per distinct character of a text.
    virtual double Advance(std::string_view character) = 0;
};

// No width: every line of the game as one line.
inline constexpr double kNoWrapping = std::numeric_limits<double>::infinity();

// The game's lines as they are drawn in a box of a width: pieces of the runs of a GameText, line
// after line.
struct WrappedLines
{
    std::vector<GameRun> runs;
    std::vector<std::size_t> lineEnds;      // per drawn line, the index of the run behind its last
    std::vector<std::size_t> lineStarts;    // per drawn line, the byte of `shown` it starts at
    std::vector<std::size_t> gameLineFirst; // per line of the game, its first drawn line

    std::size_t LineCount() const { return lineEnds.size(); }
    std::span<const GameRun> Line(std::size_t line) const
    {
        const std::size_t first = line == 0 ? 0 : lineEnds[line - 1];
        return {runs.data() + first, lineEnds[line] - first};
    }
};

// Breaks each line of the game as the game does to fit `width`: at the blanks before the word
// that would go past it, the blanks at the break drawn on neither line; a word wider than the
// whole line is cut after its last character that fits, never inside a character; a line that
// has nothing to fit keeps one character. The colors carry on across the breaks. Linear in the
// text.
WrappedLines WrapGameText(const GameText& game, double width, TextMeasure& measure);

// A place of what the game draws as the box shows it: drawn line and column, from 1, the column
// counted in characters.
struct DrawnPlace
{
    std::size_t line = 1;
    std::size_t column = 1;
};

// Where a problem's place (GameProblem::gameLine and ::shown) falls among the wrapped lines.
DrawnPlace PlaceAmongLines(const WrappedLines& lines, const GameText& game, std::size_t gameLine,
                           std::size_t shown);

} // namespace tintomat
