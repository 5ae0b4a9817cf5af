#include "gamerules/game_text.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace tintomat {

// Found by the test framework next to the types they print.

void PrintTo(const GameProblem& problem, std::ostream* out)
{
    *out << static_cast<int>(problem.kind) << " at " << problem.line << ':' << problem.column
         << " [" << problem.begin << ',' << problem.end << ") " << ProblemMessage(problem);
}

namespace {

// A run as the tests write it.
struct ShownRun
{
    std::string text;
    Rgb color;
    friend bool operator==(const ShownRun&, const ShownRun&) = default;
};

void PrintTo(const ShownRun& run, std::ostream* out)
{
    *out << '"' << run.text << "\" #" << std::hex << int{run.color.red} << ','
         << int{run.color.green} << ',' << int{run.color.blue};
}

using Line = std::vector<ShownRun>;

std::vector<Line> Lines(const GameText& game)
{
    std::vector<Line> lines;
    for (std::size_t l = 0; l < game.LineCount(); ++l) {
        Line& line = lines.emplace_back();
        for (const GameRun& run : game.Line(l)) {
            line.push_back({std::string(game.Text(run)), run.color});
        }
    }
    return lines;
}

constexpr Rgb W = kDefaultTextColor;
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kGreen{0x00, 0xFF, 0x00};

TEST(ReadAsTheGame, DrawsWhatThePlayerSees)
{
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"upper-case markers", "|CFFFF0303Rouge|R", {{{"Rouge", {0xFF, 0x03, 0x03}}}}},
        {"a new code switches", "|cFFFF0000a|cFF00FF00b|r", {{{"a", kRed}, {"b", kGreen}}}},
        {"open to the end", "|cFFFF0000no end|nnext", {{{"no end", kRed}}, {{"next", kRed}}}},
        {"a reset with nothing open", "x|ry", {{{"xy", W}}}},
        {"doubled pipe", "a||b", {{{"a|b", W}}}},
        {"line ends", "a\r\nb\nc|Nd", {{{"a", W}}, {{"b", W}}, {{"c", W}}, {{"d", W}}}},
        {"markup is text", "<b>x</b>&amp;", {{{"<b>x</b>&amp;", W}}}},
        {"white is white", "|cFFFFFFFFblanc|r", {{{"blanc", W}}}},
        {"lower-case digits", "|cff00ff00x", {{{"x", kGreen}}}},
        {"seven digits are text", "|cFF00FF0|r", {{{"|cFF00FF0", W}}}},
        {"not hex", "|cFFGG0000x", {{{"|cFFGG0000x", W}}}},
        {"pipes that are no marker", "|x|", {{{"|x|", W}}}},
        {"a pipe then a letter", "||cFF00FF00", {{{"|cFF00FF00", W}}}},
        {"a lone CR is shown", "a\rb", {{{"a\rb", W}}}},
        {"broken bytes",
         "\xFF"
         "a\xC3",
         {{{"\xEF\xBF\xBD"
            "a\xEF\xBF\xBD",
            W}}}},
        {"the alpha is ignored", "|c00FF0000x", {{{"x", kRed}}}},
        {"empty text", "", {{}}},
        {"empty lines", "|n|n", {{}, {}, {}}},
        {"é", "|cFFFF0000é|r", {{{"é", kRed}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(ReadAsTheGame(c.text)), c.lines) << c.name;
    }
}

struct Expected
{
    ProblemKind kind;
    std::size_t line;
    std::size_t column;
    std::size_t begin;
    std::size_t end;
};

bool operator==(const GameProblem& problem, const Expected& expected)
{
    return problem.kind == expected.kind && problem.line == expected.line &&
           problem.column == expected.column && problem.begin == expected.begin &&
           problem.end == expected.end;
}

void PrintTo(const Expected& e, std::ostream* out)
{
    *out << static_cast<int>(e.kind) << " at " << e.line << ':' << e.column << " [" << e.begin
         << ',' << e.end << ')';
}

TEST(ReadAsTheGame, ListsTheProblemsWithTheirPlaces)
{
    using K = ProblemKind;
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Expected> problems; // without the size, which always comes last
    } cases[] = {
        {"none", "|cFFFF0000a|r", {}},
        {"never closed", "ab|cFFFF0000c", {{K::UnclosedColor, 1, 3, 2, 12}}},
        {"switched, then never closed",
         "|cFFFF0000a|cFF00FF00b",
         {{K::UnclosedColor, 1, 12, 11, 21}}},
        {"reset with nothing open", "é\nx|R", {{K::ResetWithoutColor, 2, 2, 4, 6}}},
        {"not eight digits", "a|cFF00", {{K::MalformedColor, 1, 2, 1, 3}}},
        {"alpha", "|c80FF0000x|r", {{K::IgnoredAlpha, 1, 1, 0, 10}}},
        {"pipe before a letter",
         "a||n||R||C",
         {{K::PipeBeforeLetter, 1, 2, 1, 4},
          {K::PipeBeforeLetter, 1, 5, 4, 7},
          {K::PipeBeforeLetter, 1, 8, 7, 10}}},
        {"several, in the order of the text",
         "|r|c00FF0000x\r\n|cZ",
         {{K::ResetWithoutColor, 1, 1, 0, 2},
          {K::IgnoredAlpha, 1, 3, 2, 12},
          {K::UnclosedColor, 1, 3, 2, 12},
          {K::MalformedColor, 2, 1, 15, 17}}},
    };
    for (const auto& c : cases) {
        std::vector<GameProblem> problems = ReadAsTheGame(c.text).problems;
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_EQ(problems.back().kind, ProblemKind::Size) << c.name;
        problems.pop_back();
        ASSERT_EQ(problems.size(), c.problems.size()) << c.name;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i], c.problems[i]) << c.name;
            EXPECT_TRUE(problems[i].warning);
        }
    }
}

TEST(ReadAsTheGame, TellsTheSizeAndWarnsBeyondTheLimit)
{
    const auto size = [](const std::string& text) { return ReadAsTheGame(text).problems.back(); };
    const GameProblem within = size(std::string(1023, 'a'));
    EXPECT_FALSE(within.warning);
    EXPECT_EQ(ProblemMessage(within),
              "taille : 1023 octets sur les 1023 permis pour une chaîne du jeu");

    const GameProblem beyond = size(std::string(1024, 'a'));
    EXPECT_TRUE(beyond.warning);
    EXPECT_EQ(beyond.begin, 1023U);
    EXPECT_EQ(beyond.end, 1024U);
    EXPECT_EQ(beyond.column, 1024U);
    EXPECT_EQ(ProblemMessage(beyond).rfind("taille : 1024 octets, au-delà des 1023 permis", 0), 0U);

    // A character that does not fit whole is part of what is beyond.
    const GameProblem cut = size("x\n" + std::string(1020, 'a') + "é");
    EXPECT_EQ(cut.begin, 1022U);
    EXPECT_EQ(cut.line, 2U);
    EXPECT_EQ(cut.column, 1021U);
}

// The text as the game shows it, by an independent reading: a regular expression finds the
// markers, leftmost first.
std::string Shown(const std::string& text)
{
    static const std::regex marker(R"(\|\||\|[cC][0-9A-Fa-f]{8}|\|[rRnN]|\r\n)");
    std::string shown;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker);
         it != std::sregex_iterator(); ++it) {
        shown += text.substr(at, static_cast<std::size_t>(it->position()) - at);
        const std::string found = it->str();
        if (found == "||") {
            shown += '|';
        } else if (found == "\r\n" || found == "|n" || found == "|N") {
            shown += '\n';
        }
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    return shown + text.substr(at);
}

TEST(ReadAsTheGame, RunsJoinedGiveTheTextWithTheCodesTakenOut)
{
    static const std::string pieces[] = {"a", "|", "c", "C",  "r",    "R", "n",          "N",
                                         "F", "0", "f", "\n", "\r\n", "é", "|cFF00FF00", "|r"};
    std::mt19937 random(12);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        std::string joined;
        const std::vector<Line> lines = Lines(ReadAsTheGame(text));
        for (std::size_t l = 0; l < lines.size(); ++l) {
            joined += l == 0 ? "" : "\n";
            for (const ShownRun& run : lines[l]) {
                ASSERT_FALSE(run.text.empty());
                joined += run.text;
            }
        }
        ASSERT_EQ(joined, Shown(text)) << ::testing::PrintToString(text);
    }
}

// What a reading in pieces tells, written down as it comes.
class Record final : public GameTextSink
{
public:
    void Shown(std::string_view characters, Rgb color) override
    {
        lines_.back().push_back({std::string(characters), color});
    }
    void LineBreak() override { lines_.emplace_back(); }
    void Problem(const GameProblem& problem) override { problems_.push_back(problem); }

    // The lines of one color joined as the whole reading gives them.
    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (const Line& given : lines_) {
            Line& line = lines.emplace_back();
            for (const ShownRun& run : given) {
                if (!line.empty() && line.back().color == run.color) {
                    line.back().text += run.text;
                } else {
                    line.push_back(run);
                }
            }
        }
        lines.pop_back(); // behind the last line's end
        return lines;
    }
    const std::vector<GameProblem>& Problems() const { return problems_; }

private:
    std::vector<Line> lines_{1};
    std::vector<GameProblem> problems_;
};

bool SameProblem(const GameProblem& a, const GameProblem& b)
{
    return a.kind == b.kind && a.warning == b.warning && a.line == b.line && a.column == b.column &&
           a.begin == b.begin && a.end == b.end && a.detail[0] == b.detail[0] &&
           a.detail[1] == b.detail[1];
}

// Pieces cut anywhere, down to single bytes, read as the whole text is: the same lines, the
// same problems at the same places (the color left open told last, before the size).
TEST(GameReader, PiecesCutAnywhereReadAsTheWholeText)
{
    static const std::string pieces[] = {"a",
                                         "|",
                                         "c",
                                         "r",
                                         "n",
                                         "F",
                                         "0",
                                         "\n",
                                         "\r\n",
                                         "\r",
                                         "\xC3\xA9",
                                         "\xC3",
                                         "\xF0\x9F\x91\x8D",
                                         "|cFF00FF00",
                                         "|c8000FF00",
                                         "|r",
                                         "||",
                                         std::string(40, 'x')};
    std::mt19937 random(24);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<std::size_t> cut(1, 60);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        if (round % 8 == 0) {
            text += std::string(1000, 'y') + "\xC3\xA9\xC3\xA9|c"; // the size's place too
        }
        Record record;
        GameReader reader(record);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = std::min(cut(random), text.size() - at);
            reader.Add(std::string_view(text).substr(at, size));
            at += size;
        }
        reader.Finish();

        const GameText whole = ReadAsTheGame(text);
        ASSERT_EQ(record.Lines(), Lines(whole)) << ::testing::PrintToString(text);
        std::vector<GameProblem> expected = whole.problems;
        const auto unclosed = std::find_if(expected.begin(), expected.end(), [](const auto& p) {
            return p.kind == ProblemKind::UnclosedColor;
        });
        if (unclosed != expected.end()) {
            std::rotate(unclosed, unclosed + 1, expected.end() - 1);
        }
        ASSERT_EQ(record.Problems().size(), expected.size()) << ::testing::PrintToString(text);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(SameProblem(record.Problems()[i], expected[i]))
                << ::testing::PrintToString(text) << " problem " << i << ": "
                << ::testing::PrintToString(record.Problems()[i]) << " against "
                << ::testing::PrintToString(expected[i]);
        }
    }
}

// A text of nothing but codes has a problem every two bytes: the whole reading keeps the
// first ones in the order of the text, the size, and the count of the others.
TEST(ReadAsTheGame, KeepsTheFirstProblemsAndCountsTheOthers)
{
    const std::string red = "|cFFFF0000";
    auto repeated = [](std::string_view unit, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += unit;
        }
        return text;
    };
    const struct
    {
        const char* name;
        std::string text;
        std::size_t leftOut;
    } cases[] = {
        {"as many as kept", repeated("|r", kMostProblemsKept), 0},
        {"more than kept", repeated("|r", 3 * kMostProblemsKept), 2 * kMostProblemsKept},
        {"a color left open behind them", repeated("|r", kMostProblemsKept) + red, 1},
        {"a color left open in front of them", red + repeated("|c", kMostProblemsKept), 1},
        {"a color left open among them",
         repeated("|r", 10) + red + repeated("|c", kMostProblemsKept), 11},
    };
    for (const auto& c : cases) {
        const GameText game = ReadAsTheGame(c.text);
        Record all;
        GameReader reader(all);
        reader.Add(c.text);
        reader.Finish();
        std::vector<GameProblem> expected = all.Problems();
        std::stable_sort(expected.begin(), expected.end() - 1,
                         [](const auto& a, const auto& b) { return a.begin < b.begin; });
        ASSERT_EQ(game.problems.size(), std::min(expected.size(), kMostProblemsKept + 1)) << c.name;
        EXPECT_EQ(game.problemsLeftOut, c.leftOut) << c.name;
        EXPECT_EQ(game.problems.size() - 1 + game.problemsLeftOut, expected.size() - 1) << c.name;
        for (std::size_t i = 0; i + 1 < game.problems.size(); ++i) {
            ASSERT_TRUE(SameProblem(game.problems[i], expected[i])) << c.name << " problem " << i;
        }
        EXPECT_TRUE(SameProblem(game.problems.back(), expected.back())) << c.name;
    }
}

} // namespace
} // namespace tintomat
