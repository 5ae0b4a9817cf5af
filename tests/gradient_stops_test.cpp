// Gradients of many stops: where each stop stands, how two colors mix (per channel, or in OKLab
// by its published references), and what a gradient writes, the window's two-color form kept
// byte for byte.
#include "colorcode/color_mixing.h"
#include "colorcode/gradient_text.h"
#include "colorcode/player_colors.h"
#include "colorcode/strip_codes.h"
#include "gamerules/game_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace tintomat {
namespace {

// Checks the writing of gradients, the savings made in them and the stripping of codes, by
// spelled-out examples first and by random texts after. Gradients go through this one helper,
// which joins the pieces the writer hands its callback and fixes the opacity at "FF". The results
// are held against literal codes, against BuildGradientText, or against what ReadAsTheGame reads
// back, so that a change in the reader can fail the tests of the writer. The stripping tests close
// the circle by taking a freshly written gradient apart again. The random generators have fixed
// seeds, so a failing text comes again on the next run.
std::string Gradient(const GradientStyle& gradient, std::string_view text,
                     CodeStyle style = CodeStyle::MapEditor)
{
    std::string out;
    WriteGradientText(gradient, text, style, "FF",
                      [&out](std::string_view piece) { out.append(piece); });
    return out;
}

TEST(Oklab, MatchesThePublishedReference)
{
    // FromRgb takes the usual red-green-blue order, while a ColorValue keeps red in its lowest
    // byte. A bare 0xFF0000 passed here would be blue and miss all three numbers.
    const Oklab red = ToOklab(FromRgb(0xFF0000));
    EXPECT_NEAR(red.lightness, 0.62796, 5e-5);
    EXPECT_NEAR(red.a, 0.22486, 5e-5);
    EXPECT_NEAR(red.b, 0.12585, 5e-5);
    const Oklab white = ToOklab(FromRgb(0xFFFFFF));
    EXPECT_NEAR(white.lightness, 1.0, 1e-4);
    EXPECT_NEAR(white.a, 0.0, 1e-4);
    // Every color comes back through OKLab as it went in.
    std::mt19937 random(7);
    // The mask keeps the three channel bytes and leaves the top byte zero. The comparison is
    // exact, so the way back has to round each channel to the nearest step; a color off by one in
    // one channel ends the test.
    for (int i = 0; i < 2000; ++i) {
        const auto color = static_cast<ColorValue>(random() & 0xFFFFFF);
        ASSERT_EQ(FromOklab(ToOklab(color)), color) << std::hex << color;
    }
}

TEST(StopPositions, SpreadMissingPlacesEvenlyAndNeverGoBack)
{
    // A missing first place becomes 0 and a missing last one 100; those between share the gap of
    // their placed neighbours, so the third stop after 20 stands at (20 + 100) / 2 = 60. A place
    // lower than the one before is raised to it, as 30 after 50 becomes 50, and places outside 0
    // to 100 are brought to the nearer bound.
    const struct
    {
        std::vector<std::optional<double>> given;
        std::vector<double> expected;
    } cases[] = {
        {{std::nullopt, std::nullopt}, {0, 100}},
        {{std::nullopt, std::nullopt, std::nullopt}, {0, 50, 100}},
        {{std::nullopt, 20.0, std::nullopt, std::nullopt}, {0, 20, 60, 100}},
        {{10.0, std::nullopt, 90.0}, {10, 50, 90}},
        {{50.0, 30.0, std::nullopt}, {50, 50, 100}},
        {{-5.0, 120.0}, {0, 100}},
    };
    for (const auto& c : cases) {
        std::vector<GradientStop> stops;
        for (const auto& position : c.given) {
            // The color is the same for all the stops, since only the places are looked at here.
            stops.push_back({0, position});
        }
        EXPECT_EQ(StopPositions(stops), c.expected);
    }
}

TEST(GradientStyle, ColorsEachCharacterBetweenTheStopsAroundItsPlace)
{
    // Spells the expected text with one closed code per letter. It takes one byte of letters for
    // each color, so letters must be ASCII and at least as long as colors.
    const auto codes = [](const std::vector<std::string>& colors, std::string_view letters) {
        std::string out;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            out += "|cFF" + colors[i] + std::string(1, letters[i]) + "|r";
        }
        return out;
    };
    const GradientStyle redToGreenOklab{
        {{FromRgb(0xFF0000), std::nullopt}, {FromRgb(0x00FF00), std::nullopt}},
        MixSpace::Oklab,
        true,
        {}};
    // Reaching the end puts the three letters at 0, one half and 1. The middle color shows that
    // the mix is made in OKLab: per channel, halfway from red to green would be 808000.
    EXPECT_EQ(Gradient(redToGreenOklab, "abc"), codes({"FF0000", "D0A800", "00FF00"}, "abc"));
    // Five letters stand a quarter apart, so the third is again halfway and gets the same D0A800
    // as the middle of three.
    EXPECT_EQ(Gradient(redToGreenOklab, "abcde"),
              codes({"FF0000", "ED7300", "D0A800", "A0D500", "00FF00"}, "abcde"));
    // Three stops, per channel, reaching the end: the middle letter is the middle stop.
    const GradientStyle threeStops{{{FromRgb(0xFF0000), std::nullopt},
                                    {FromRgb(0x0000FF), std::nullopt},
                                    {FromRgb(0x00FF00), std::nullopt}},
                                   MixSpace::Srgb,
                                   true,
                                   {}};
    // The second letter, at a quarter of the way, is halfway between the first two stops: 255 / 2
    // = 127.5, written as 80 in both red and blue.
    EXPECT_EQ(Gradient(threeStops, "abcde"),
              codes({"FF0000", "800080", "0000FF", "008080", "00FF00"}, "abcde"));
    // Not reaching the end: the last letter one step short, as the window's button does.
    EXPECT_EQ(Gradient({threeStops.stops, MixSpace::Srgb, false, {}}, "ab"),
              codes({"FF0000", "0000FF"}, "ab"));
    // One letter takes the first stop's color; escapes take no step.
    EXPECT_EQ(Gradient(redToGreenOklab, "x"), codes({"FF0000"}, "x"));
    // The line break is copied outside any color and not counted, so b is the second of two
    // letters and gets the last stop's color, not a middle one.
    EXPECT_EQ(Gradient(redToGreenOklab, "a|nb"), "|cFFFF0000a|r|n|cFF00FF00b|r");
    EXPECT_EQ(Gradient(redToGreenOklab, "ab", CodeStyle::Forum),
              "[Color=#FF0000]a[/color][Color=#00FF00]b[/color]");
}

TEST(GradientStyle, TwoStopsInSrgbWriteWhatTheWindowsButtonWrites)
{
    std::mt19937 random(22);
    // The texts are drawn byte by byte from this string, so the longer characters mostly come out
    // broken. Both writers must then agree on invalid UTF-8 too, as well as on a lone bar, on "|n"
    // and "||" that form by chance, and on the empty text.
    const std::string letters = "ab |n||é😀\xD8\x83|x";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 40); n > 0; --n) {
            text += letters[random() % letters.size()];
        }
        const auto start = static_cast<ColorValue>(random() & 0xFFFFFF);
        const auto end = static_cast<ColorValue>(random() & 0xFFFFFF);
        for (const CodeStyle style : {CodeStyle::MapEditor, CodeStyle::Forum}) {
            // One stop has no place and the other states 100, which for two stops is the same as
            // leaving both out. Per-channel mixing and not reaching the end are both needed to
            // match the two-color form.
            const GradientStyle gradient{
                {{start, std::nullopt}, {end, 100.0}}, MixSpace::Srgb, false, {}};
            ASSERT_EQ(Gradient(gradient, text, style),
                      BuildGradientText(start, end, text, style, "FF"))
                << text;
        }
    }
}

// Reaching the end makes the colors easy to foresee: with two groups of letters, the first is
// exactly FF0000 and the second exactly 00FF00, while a single group stays FF0000.
GradientStyle RedToGreen(GradientSavings savings)
{
    return {{{FromRgb(0xFF0000), std::nullopt}, {FromRgb(0x00FF00), std::nullopt}},
            MixSpace::Srgb,
            true,
            savings};
}

TEST(GradientSavings, FewerBytesTheSameText)
{
    // The savings are, in order: no closing before the next code, blanks that take no color of
    // their own, and letters per color. The last closing stays, so that what follows the text is
    // not colored. In "a b" with bare blanks, the space stays under a's code and takes no step, so
    // b is the second of two and wholly green. With three letters per color, "abc" is one group
    // under one code.
    const struct
    {
        GradientSavings savings;
        const char* text;
        const char* written;
    } cases[] = {
        {{true, false, 1}, "ab", "|cFFFF0000a|cFF00FF00b|r"},
        {{false, false, 2}, "abcd", "|cFFFF0000ab|r|cFF00FF00cd|r"},
        {{false, true, 1}, "a b", "|cFFFF0000a |r|cFF00FF00b|r"},
        {{true, false, 1}, "ab|", "|cFFFF0000a|cFF00FF00b|r|"},
        {{true, true, 1}, "a b", "|cFFFF0000a |cFF00FF00b|r"},
        {{true, false, 1}, "a|rb", "|cFFFF0000a|r|cFF00FF00b|r"},
        {{true, false, 1}, "a|nb", "|cFFFF0000a|n|cFF00FF00b|r"},
        {{true, false, 3}, "abc", "|cFFFF0000abc|r"},
        {{false, false, 1}, "ab", "|cFFFF0000a|r|cFF00FF00b|r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gradient(RedToGreen(c.savings), c.text), c.written) << c.text;
    }
    // The forum's tags have no such savings.
    EXPECT_EQ(Gradient(RedToGreen({true, true, 2}), "ab", CodeStyle::Forum),
              "[Color=#FF0000]a[/color][Color=#00FF00]b[/color]");
}

// Each visible byte of a text as the game draws it, with its color.
std::vector<std::pair<char, tintomat::Rgb>> Drawn(std::string_view text)
{
    // The borders between runs are dropped on purpose: two writings that cut the same colors into
    // different runs compare equal. A character of several bytes gives one entry for each.
    const GameText game = ReadAsTheGame(text);
    std::vector<std::pair<char, tintomat::Rgb>> drawn;
    for (const GameRun& run : game.runs) {
        for (const char c : game.Text(run)) {
            drawn.emplace_back(c, run.color);
        }
    }
    return drawn;
}

TEST(GradientSavings, TheGameShowsTheSameTextInTheSameColors)
{
    std::mt19937 random(1023);
    // The pieces mix broken characters, a no-break space, line ends and codes already in the text.
    // Neighbours can also join into something new, as a lone bar before "|n" makes "||" and a
    // plain n.
    const std::string pieces[] = {"a",    "b", " ", "  ",       "|",        "||", "|n",        "|r",
                                  "\r\n", "é", "😀", "\xD8\x83", "\xC2\xA0", "x",  "|cFF123456"};
    for (int round = 0; round < 400; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 24); n > 0; --n) {
            text += pieces[random() % std::size(pieces)];
        }
        const std::string full = Gradient(RedToGreen({}), text);
        for (const bool noClosing : {false, true}) {
            for (const bool bareBlanks : {false, true}) {
                for (const int letters : {1, 2, 3}) {
                    const GradientSavings savings{noClosing, bareBlanks, letters};
                    const std::string saved = Gradient(RedToGreen(savings), text);
                    // The comparison is with the text before any gradient: whatever the savings,
                    // the codes added must not change what is read, even where the text brings
                    // codes of its own.
                    ASSERT_EQ(ReadAsTheGame(saved).shown, ReadAsTheGame(text).shown)
                        << text << " " << noClosing << bareBlanks << letters;
                    ASSERT_LE(saved.size(), full.size()) << text;
                    // Colors can be compared only here. Bare blanks change how many steps the
                    // gradient has, and several letters per color merge steps, so both give other
                    // colors than the full writing by design.
                    if (!bareBlanks && letters == 1) {
                        ASSERT_EQ(Drawn(saved), Drawn(full)) << text << " " << noClosing;
                    }
                }
            }
        }
    }
}

// With bare blanks and letters per color, each letter takes the color the stops give its
// group's place among the groups of colored letters; blanks take none.
TEST(GradientSavings, EachLetterTakesItsGroupsColor)
{
    std::mt19937 random(8);
    const GradientStyle stops{{{FromRgb(0xFF0000), std::nullopt},
                               {FromRgb(0x0000FF), 30.0},
                               {FromRgb(0x00FF00), std::nullopt}},
                              MixSpace::Oklab,
                              true,
                              {}};
    // One sampler serves all the rounds, since the savings set below change only which places are
    // asked for, not the stops or the mixing.
    const GradientSampler sampler(stops);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = 1 + static_cast<int>(random() % 40); n > 0; --n) {
            text += "ab  c"[random() % 5];
        }
        for (const int letters : {1, 2, 3, 5}) {
            GradientStyle gradient = stops;
            gradient.savings = {static_cast<bool>(round % 2), true, letters};
            const std::string saved = Gradient(gradient, text);
            std::size_t colored = 0;
            for (const char c : text) {
                colored += c != ' ' ? 1 : 0;
            }
            // Rounds up, so that a last group that is not full still counts: 7 letters by 3 give
            // (7 + 2) / 3 = 3 groups, at places 0, 0.5 and 1. A text of blanks alone gives 0
            // groups, and the loop below then checks nothing.
            const std::size_t groups = (colored + letters - 1) / letters;
            std::size_t index = 0;
            for (const auto& [c, color] : Drawn(saved)) {
                if (c == ' ') {
                    continue;
                }
                // The index moves only for letters, because blanks have left the loop body before
                // this line. Counting them would shift the groups after the first blank.
                const std::size_t group = index++ / static_cast<std::size_t>(letters);
                // A single group would divide by zero, so it takes place 0, the first stop. Places
                // here run from 0 to 1, while the stops are given from 0 to 100.
                const double place = groups > 1 ? static_cast<double>(group) / (groups - 1) : 0.0;
                const ColorValue expected = sampler.At(place);
                ASSERT_EQ((tintomat::Rgb{static_cast<std::uint8_t>(expected & 0xFF),
                                         static_cast<std::uint8_t>((expected >> 8) & 0xFF),
                                         static_cast<std::uint8_t>((expected >> 16) & 0xFF)}),
                          color)
                    << text << " letters " << letters;
            }
        }
    }
}

TEST(GradientSavings, TheFewestThatHoldInTheBudget)
{
    const std::string text = "Dégâts de feu infligés aux unités ennemies proches";
    const GradientStyle gradient = RedToGreen({});
    // Measures a choice of savings by writing it, in bytes and not in characters, which the
    // accents of this text make different. The budgets below are thus exact, and each answer shows
    // that a writing that just fills the budget is accepted.
    const auto size = [&](const GradientSavings& savings) {
        GradientStyle tried = gradient;
        tried.savings = savings;
        return Gradient(tried, text).size();
    };
    const std::size_t full = size({});
    EXPECT_EQ(SavingsWithin(gradient, text, "FF", 0, full), GradientSavings{});
    EXPECT_EQ(SavingsWithin(gradient, text, "FF", 0, size({true, false, 1})),
              (GradientSavings{true, false, 1}));
    const std::size_t threeLetters = size({true, true, 3});
    EXPECT_EQ(SavingsWithin(gradient, text, "FF", 0, threeLetters),
              (GradientSavings{true, true, 3}));
    // The 1000 bytes already used count against the budget: with both raised by 1000, the answer
    // is the same as above.
    EXPECT_EQ(SavingsWithin(gradient, text, "FF", 1000, threeLetters + 1000),
              (GradientSavings{true, true, 3}));
    // A budget of the bare text leaves no room for even one code, so there is no answer rather
    // than a writing that is too long.
    EXPECT_EQ(SavingsWithin(gradient, text, "FF", 0, text.size()), std::nullopt);
}

TEST(StripColorCodes, TakesOutTheCodesAndKeepsEverythingElse)
{
    // A code needs eight hex digits after "|c". In "|cFF0000|rAbeille" the bar stops it after six,
    // but once "|r" goes, the A and b would complete it and swallow two letters, so the bar is
    // doubled. Before "Xb" nothing can be completed, and the bar stays single.
    const struct
    {
        const char* text;
        CodeStyle style;
        const char* stripped;
    } cases[] = {
        {"|cFF00FF00vert|r et |CFF00ff00Vert|R", CodeStyle::MapEditor, "vert et Vert"},
        {"a|nb||c|cFFGG0000x", CodeStyle::MapEditor, "a|nb||c|cFFGG0000x"},
        {"||cFF00FF00", CodeStyle::MapEditor, "||cFF00FF00"},
        {"|||cFF00FF00x|r", CodeStyle::MapEditor, "||x"},
        {"fin|", CodeStyle::MapEditor, "fin|"},
        // A "|c" shown as typed stays shown as typed once the codes behind it are gone.
        {"|cFF0000|rAbeille", CodeStyle::MapEditor, "||cFF0000Abeille"},
        {"|c|cFFFFFFFF12345678", CodeStyle::MapEditor, "||c12345678"},
        {"|cFF|r00|r00|rAB", CodeStyle::MapEditor, "||cFF0000AB"},
        {"|cFF0000|rXb", CodeStyle::MapEditor, "|cFF0000Xb"},
        {"|cFF0000|r|nAbeille", CodeStyle::MapEditor, "|cFF0000|nAbeille"},
        {"[color=#FF0000]a[/COLOR] [Color=00ff00]b[/color]", CodeStyle::Forum, "a b"},
        {"[color=#FF0000 sans fin", CodeStyle::Forum, "[color=#FF0000 sans fin"},
        {"|cFF00FF00a|r", CodeStyle::Forum, "|cFF00FF00a|r"},
        // A tag stands on one line and holds a color; nothing else between "[color=" and "]".
        {"ligne un [color=\nligne deux] fin", CodeStyle::Forum,
         "ligne un [color=\nligne deux] fin"},
        {"[color=rouge vif]a[/color]", CodeStyle::Forum, "[color=rouge vif]a"},
        {"[color=]a [color=#12345]b [color=#GG0000]c", CodeStyle::Forum,
         "[color=]a [color=#12345]b [color=#GG0000]c"},
        {"[COLOR=\"#ff0000\"]a[/Color][color=#F00]b[color=Gold]c[color=1a2B3c]d", CodeStyle::Forum,
         "abcd"},
        // A tag whose going would join its neighbours into a tag stays, and only that one.
        {"[col[color=red]or=blue]x[/color]", CodeStyle::Forum, "[col[color=red]or=blue]x"},
        {"[/co[color=red]lor][color=red]y", CodeStyle::Forum, "[/co[color=red]lor]y"},
        {"[co[/color]l[color=red]or=blue]", CodeStyle::Forum, "[col[color=red]or=blue]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripColorCodes(c.text, c.style), c.stripped) << c.text;
    }
}

// Stripped, any text shows in the game as it showed, and a gradient of a text without codes
// gives that text back.
TEST(StripColorCodes, KeepsWhatTheGameShows)
{
    std::mt19937 random(21);
    // Codes shown as typed beside codes that go, and hex digits that could complete them.
    const std::string pieces[] = {"a",  " ",        "|",          "||",         "|n",
                                  "|r", "|R",       "|cFF00FF00", "|Cff0000ff", "|cFFGG0000",
                                  "é",  "\xD8\x83", "\r\n",       "c",          "r",
                                  "|c", "|cFF0000", "FF",         "0A",         "|C12"};
    // Joins the runs of each line, since taking codes out changes how the text is cut into runs
    // but must not change its letters or its line breaks.
    const auto lines = [](std::string_view text) {
        const GameText game = ReadAsTheGame(text);
        std::vector<std::string> shown;
        for (std::size_t line = 0; line < game.LineCount(); ++line) {
            shown.emplace_back();
            for (const GameRun& run : game.Line(line)) {
                shown.back() += game.Text(run);
            }
        }
        return shown;
    };
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 30); n > 0; --n) {
            text += pieces[random() % std::size(pieces)];
        }
        const std::string stripped = StripColorCodes(text, CodeStyle::MapEditor);
        ASSERT_EQ(lines(stripped), lines(text)) << text;
        // Stripping once must be enough: a code born from the joining of what was left would be
        // taken out here and show as a difference.
        ASSERT_EQ(StripColorCodes(stripped, CodeStyle::MapEditor), stripped) << text;
        const GradientStyle gradient{
            {{0, std::nullopt}, {0xFFFFFF, std::nullopt}}, MixSpace::Srgb, false, {}};
        // The gradient is laid over the stripped text, not the first one, whose own codes would go
        // too and hide whether the gradient's were removed exactly.
        ASSERT_EQ(StripColorCodes(Gradient(gradient, stripped), CodeStyle::MapEditor), stripped)
            << text;
    }
}

// What a forum shows of a text: every tag read from left to right goes. Read by a pattern of
// its own, apart from the stripping's reading.
std::string ShownOnAForum(const std::string& text)
{
    // The second group holds the opening quote or nothing, and \2 asks for the same before the
    // bracket. Three digits need their #, six may go without, and a name is letters only. The
    // pattern is static so that it is built once for the many calls.
    static const std::regex tag(
        R"(^(\[color=("?)(#[0-9a-f]{3}|#?[0-9a-f]{6}|[a-z]+)\2\]|\[/color\]))", std::regex::icase);
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        std::smatch match;
        // The pattern's ^ ties the match to the current place, and 64 bytes bound the copy made
        // there; a longer tag would be read as letters. The piece needs a name because the match
        // keeps iterators into it.
        const std::string rest = text.substr(at, 64);
        if (text[at] == '[' && std::regex_search(rest, match, tag)) {
            // Goes on behind the tag without looking back, so letters that meet over a removed tag
            // are not read again: "[col[color=red]or=blue]x" shows as "[color=blue]x".
            at += static_cast<std::size_t>(match.length(0));
        } else {
            shown += text[at++];
        }
    }
    return shown;
}

// Stripped, any text shows on a forum the letters it showed, and stripping it again changes
// nothing; where the letters shown hold no tag, it is those letters, and a forum gradient of them
// stripped gives them back.
TEST(StripColorCodes, NeverMakesANewForumTag)
{
    std::mt19937 random(38);
    // Tags, tags broken in two, colors the forums read and others, line ends inside.
    const std::string pieces[] = {
        "[color=",   "[COLOR=", "[col",    "or=",  "[/color]", "[/co", "lor]",
        "red",       "]",       "#FF0000", "#f0a", "\"blue\"", "\"",   "[",
        "[/",        "\n",      "a",       " ",    "é",        "gold", "[color=#00FF00]",
        "[color=x]", "12345"};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 20); n > 0; --n) {
            text += pieces[random() % std::size(pieces)];
        }
        const std::string stripped = StripColorCodes(text, CodeStyle::Forum);
        const std::string shown = ShownOnAForum(text);
        // Compares what is shown, not the bytes, because the stripping may leave a tag in place to
        // keep its neighbours from joining into a new one.
        ASSERT_EQ(ShownOnAForum(stripped), shown) << text;
        ASSERT_EQ(StripColorCodes(stripped, CodeStyle::Forum), stripped) << text;
        // Holds when the shown letters contain no tag themselves. For "[col[color=red]or=blue]x" a
        // second reading would leave only "x", so the stricter checks are passed over.
        if (ShownOnAForum(shown) == shown) {
            ASSERT_EQ(stripped, shown) << text;
            const GradientStyle gradient{
                {{0, std::nullopt}, {0xFFFFFF, std::nullopt}}, MixSpace::Srgb, false, {}};
            ASSERT_EQ(
                StripColorCodes(Gradient(gradient, shown, CodeStyle::Forum), CodeStyle::Forum),
                shown)
                << text;
        }
    }
}

TEST(PlayerColors, TheTwentyFourInOrder)
{
    const auto colors = PlayerColors();
    // Has to stop the test on failure, since the lines below index up to 23.
    ASSERT_EQ(colors.size(), 24U);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Numbers start at 1 and follow the order of the list, so index 13, checked below, is
        // player 14.
        EXPECT_EQ(colors[i].number, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(colors[0].name, "Rouge");
    EXPECT_EQ(colors[0].color, FromRgb(0xFF0303));
    EXPECT_EQ(colors[13].name, "Bleu marine");
    EXPECT_EQ(colors[13].color, FromRgb(0x0000C3));
    EXPECT_EQ(colors[23].name, "Cacahuète");
    EXPECT_EQ(colors[23].color, FromRgb(0xA46F33));
}

} // namespace
} // namespace tintomat
