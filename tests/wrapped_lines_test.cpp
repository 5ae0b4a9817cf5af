// The game's lines broken to a box's width: blanks, long words, codes across a break, "|n",
// "||", clusters; and the places of the problems among the drawn lines.
#include "gamerules/game_frames.h"
#include "gamerules/wrapped_lines.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tintomat;

namespace {

// Every character one unit wide but "W", two: widths count characters.
class CountedCharacters final : public TextMeasure
{
public:
    double Advance(std::string_view character) override
    {
        ++asked;
        return character == "W" ? 2 : 1;
    }
    int asked = 0;
};

std::vector<std::string> Drawn(const WrappedLines& lines, const GameText& game)
{
    std::vector<std::string> drawn;
    for (std::size_t line = 0; line < lines.LineCount(); ++line) {
        std::string text;
        for (const GameRun& run : lines.Line(line)) {
            text += game.Text(run);
        }
        drawn.push_back(text);
    }
    return drawn;
}

std::vector<std::string> Wrapped(const std::string& text, double width)
{
    const GameText game = ReadAsTheGame(text);
    CountedCharacters measure;
    return Drawn(WrapGameText(game, width, measure), game);
}

using Lines = std::vector<std::string>;

} // namespace

TEST(WrappedLines, BreakAsTheGameBreaks)
{
    const struct
    {
        std::string text;
        double width;
        Lines lines;
    } cases[] = {
        {"un deux trois", 7, {"un deux", "trois"}},
        {"un deux trois", 13, {"un deux trois"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        // Blanks that start a line are the line's own; those at a break are drawn nowhere.
        {"  abcdef", 4, {"  ab", "cdef"}},
        {"ab   cd", 3, {"ab", "cd"}},
        {"ab   ", 3, {"ab   "}},
        {"ab\tcd", 3, {"ab", "cd"}},
        {"ab|ncd ef", 4, {"ab", "cd", "ef"}},
        {"ab\r\ncd ef", 4, {"ab", "cd", "ef"}},
        {"a|n|nb", 4, {"a", "", "b"}},
        {"a||b c", 3, {"a|b", "c"}},
        {"WW W", 4, {"WW", "W"}},
        {"|cffff0000un deux|r trois", 7, {"un deux", "trois"}},
        // An "e" and its accent are one character, never cut apart.
        {"e\u0301e\u0301e\u0301", 2, {"e\u0301e\u0301", "e\u0301"}},
        // Nothing fits: each line still takes a character.
        {"abc", 0, {"a", "b", "c"}},
        {"", 10, {""}},
        {"un deux|ntrois", kNoWrapping, {"un deux", "trois"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Wrapped(c.text, c.width), c.lines) << c.text << " in " << c.width;
    }
}

TEST(WrappedLines, ColorsCarryOnAcrossABreak)
{
    const GameText game = ReadAsTheGame("|cffff0000un deux|r trois");
    CountedCharacters measure;
    const WrappedLines lines = WrapGameText(game, 5, measure);
    ASSERT_EQ(lines.LineCount(), 3u);
    const Rgb red{0xFF, 0, 0};
    EXPECT_EQ(lines.Line(0)[0].color, red);
    ASSERT_EQ(lines.Line(1).size(), 1u);
    EXPECT_EQ(lines.Line(1)[0].color, red);
    EXPECT_EQ(game.Text(lines.Line(1)[0]), "deux");
    EXPECT_EQ(lines.Line(2)[0].color, kDefaultTextColor);
    // Each character is measured once, however often it comes.
    EXPECT_EQ(measure.asked, 11);
}

TEST(WrappedLines, ProblemsArePlacedAmongTheDrawnLines)
{
    const struct
    {
        std::string text;
        double width;
        ProblemKind kind;
        std::size_t line;
        std::size_t column;
    } cases[] = {
        {"un deux trois |x", 8, ProblemKind::LonePipe, 2, 7},
        {"un deux trois |x", 7, ProblemKind::LonePipe, 3, 1},
        {"a|nbb cc |z", 5, ProblemKind::LonePipe, 3, 1},
        {"a|nbb cc |z", kNoWrapping, ProblemKind::LonePipe, 2, 7},
        {"aaa bbb |cffff0000ccc", 4, ProblemKind::UnclosedColor, 3, 1},
        {"a|nbbb |cffff0000ccc", 4, ProblemKind::UnclosedColor, 3, 1},
        {"a|nbb cc |z|ndd", 5, ProblemKind::LonePipe, 3, 1},
        {"aaaa cffcc0000Or", 4, ProblemKind::OrphanCode, 2, 1},
        {"abc |r", 10, ProblemKind::ResetWithoutColor, 1, 5},
    };
    for (const auto& c : cases) {
        const GameText game = ReadAsTheGame(c.text);
        CountedCharacters measure;
        const WrappedLines lines = WrapGameText(game, c.width, measure);
        const auto found = std::find_if(game.problems.begin(), game.problems.end(),
                                        [&c](const GameProblem& p) { return p.kind == c.kind; });
        ASSERT_NE(found, game.problems.end()) << c.text;
        const DrawnPlace place = PlaceAmongLines(lines, game, found->gameLine, found->shown);
        EXPECT_EQ(place.line, c.line) << c.text;
        EXPECT_EQ(place.column, c.column) << c.text;
    }
    // A line of the game beyond the last is the last one's.
    const GameText game = ReadAsTheGame("a|nbc");
    CountedCharacters measure;
    const WrappedLines lines = WrapGameText(game, kNoWrapping, measure);
    EXPECT_EQ(PlaceAmongLines(lines, game, 7, 2).line, 2u);
}

// A frame's width is its characters of ordinary text: in a font of one unit a character, their
// count; one line has none.
TEST(WrappedLines, AFrameIsSoManyCharactersOfOrdinaryText)
{
    CountedCharacters measure;
    EXPECT_EQ(FrameWidth(FrameOf(TextKind::Tooltip), measure), 50);
    EXPECT_EQ(FrameWidth(FrameOf(TextKind::Quest), measure), 65);
    EXPECT_TRUE(std::isinf(FrameWidth(FrameOf(TextKind::Name), measure)));
    EXPECT_FALSE(FrameOf(TextKind::Message).box);
    EXPECT_TRUE(FrameOf(TextKind::Quest).box);
    // A body's title is its Tip, a string of its own: none is made of the body's first line.
    EXPECT_FALSE(FrameOf(TextKind::Tooltip).title);
    EXPECT_TRUE(FrameOf(TextKind::TooltipTitle).title);
    EXPECT_EQ(FrameWidth(FrameOf(TextKind::TooltipTitle), measure), 50);
    EXPECT_FALSE(FrameOf(TextKind::Name).title);
}
