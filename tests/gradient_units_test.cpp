#include "colorcode/gradient_text.h"
#include "colorcode/grapheme_clusters.h"
#include "gamerules/game_text.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace tintomat {
namespace {

// One color throughout, so that each row shows where the codes go and nothing else.
std::string M(const std::string& unit)
{
    return "|cFF000000" + unit + "|r";
}

std::string F(const std::string& unit)
{
    return "[Color=#000000]" + unit + "[/color]";
}

TEST(BuildGradientText, KeepsTheGamesEscapesAndTheUsersLettersWhole)
{
    const std::string accent = "e\xCC\x81";                       // e + U+0301
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // 👍🏽
    const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // 🇫🇷
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                               "\xF0\x9F\x91\xA7";                   // 👨‍👩‍👧
    const std::string jamo = "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8"; // ᄀ ᅡ ᆨ: one syllable
    const struct
    {
        const char* name;
        std::string text;
        std::string mapEditor;
        std::string forum;
    } cases[] = {
        {"line break", "a|nb", M("a") + "|n" + M("b"), F("a") + F("|") + F("n") + F("b")},
        {"upper-case line break", "|N", "|N", F("|") + F("N")},
        {"escaped pipe", "a||b", M("a") + M("||") + M("b"), F("a") + F("|") + F("|") + F("b")},
        {"typed code and reset", "x|cFF00FF00y|rz", M("x") + "|cFF00FF00" + M("y") + "|r" + M("z"),
         [] {
             std::string forum;
             for (const char c : std::string("x|cFF00FF00y|rz")) {
                 forum += F(std::string(1, c));
             }
             return forum;
         }()},
        {"upper-case markers", "|CFF00FF00y|R", "|CFF00FF00" + M("y") + "|R",
         F("|") + F("C") + F("F") + F("F") + F("0") + F("0") + F("F") + F("F") + F("0") + F("0") +
             F("y") + F("|") + F("R")},
        {"incomplete code", "|cXY", M("|c") + M("X") + M("Y"), F("|") + F("c") + F("X") + F("Y")},
        {"pipe on its own", "a|b", M("a") + M("|b"), F("a") + F("|") + F("b")},
        {"pipe at the end", "a|", M("a") + "|", F("a") + F("|")},
        {"prefix joined with a pipe", "\xD8\x83|x", M("\xD8\x83|x"), F("\xD8\x83|") + F("x")},
        {"prefix and pipe at the end", "a\xD8\x83|", M("a") + "\xD8\x83|", F("a") + F("\xD8\x83|")},
        {"combining accent", accent, M(accent), F(accent)},
        {"skin tone", thumb, M(thumb), F(thumb)},
        {"flag", flag, M(flag), F(flag)},
        {"family", family, M(family), F(family)},
        {"Hangul jamo", jamo, M(jamo), F(jamo)},
        {"CR LF", "a\r\nb", M("a") + M("\r\n") + M("b"), F("a") + F("\r\n") + F("b")},
        {"accent behind a line break", "|n\xCC\x81", "|n" + M("\xCC\x81"), F("|") + F("n\xCC\x81")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildGradientText(0, 0, c.text, CodeStyle::MapEditor, "FF"), c.mapEditor)
            << c.name;
        EXPECT_EQ(BuildGradientText(0, 0, c.text, CodeStyle::Forum, "FF"), c.forum) << c.name;
    }
}

TEST(BuildGradientText, EscapesTakeNoColorStep)
{
    // Two steps in the map-editor style (the line break has no color), four on the forum.
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0x000000C0, "a|nb", CodeStyle::MapEditor, "FF"),
              "|cFF00FFFFa|r|n|cFF608080b|r");
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0x000000C0, "a|nb", CodeStyle::Forum, "FF"),
              "[Color=#00FFFF]a[/color][Color=#30BFBF]|[/color][Color=#608080]n[/color]"
              "[Color=#904040]b[/color]");
}

// The rule of 13 (or 24) characters per character, per cluster: each code adds 12 (or 23)
// bytes to the cluster's own.
TEST(BuildGradientText, SizeIsTwelveOrTwentyThreeBytesPerClusterBesideTheText)
{
    const std::string text = "Dé\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 e\xCC\x81 ok\r\n";
    GraphemeClusters clusters;
    const std::size_t k = clusters.Ends(text).size();
    ASSERT_EQ(k, 9U); // D é 🇫🇷 space é space o k CRLF
    const std::size_t bytes = text.size();
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0xC0, text, CodeStyle::MapEditor, "FF").size(),
              12 * k + bytes);
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0xC0, text, CodeStyle::Forum, "FF").size(),
              23 * k + bytes);
}

// Reads back a map-editor gradient made with the alpha "ZZ", which no typed code can have:
// the text with the codes removed, and where each colored unit began and ended in it.
struct ReadBack
{
    std::string text;
    std::set<std::size_t> codeEdges;
    std::set<std::size_t> passedEdges;
};

ReadBack Read(const std::string& gradient)
{
    ReadBack back;
    for (std::size_t at = 0; at < gradient.size();) {
        if (gradient.compare(at, 4, "|cZZ") == 0) {
            const std::size_t unitEnd = gradient.find("|r", at + 10);
            back.codeEdges.insert(back.text.size());
            back.text += gradient.substr(at + 10, unitEnd - at - 10);
            back.codeEdges.insert(back.text.size());
            at = unitEnd + 2;
        } else {
            back.passedEdges.insert(back.text.size());
            back.text += gradient[at++];
            back.passedEdges.insert(back.text.size());
        }
    }
    return back;
}

TEST(BuildGradientText, CodesRemovedGiveBackTheTextAndNeverCutACluster)
{
    static const std::string pieces[] = {
        "a",
        "|",
        "n",
        "N",
        "c",
        "r",
        "R",
        "0",
        "F",
        "e",
        "\xCC\x81",         // U+0301
        "\xE2\x80\x8D",     // zero-width joiner
        "\xF0\x9F\x91\xA8", // man
        "\xF0\x9F\x8F\xBD", // skin tone
        "\xF0\x9F\x87\xAB", // regional F
        "\r",
        "\n",
        "\xFF",
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    GraphemeClusters clusters;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        const ReadBack back = Read(BuildGradientText(0, 0, text, CodeStyle::MapEditor, "ZZ"));
        ASSERT_EQ(back.text, text) << ::testing::PrintToString(text);
        const std::vector<std::size_t> ends = clusters.Ends(text);
        std::set<std::size_t> boundaries(ends.begin(), ends.end());
        boundaries.insert(0);
        for (const std::size_t edge : back.codeEdges) {
            // Markup that passes through may cut a cluster; a code never does.
            ASSERT_TRUE(boundaries.count(edge) == 1 || back.passedEdges.count(edge) == 1)
                << ::testing::PrintToString(text) << " at " << edge;
        }
    }
}

// A long text is read a window at a time; clusters that stand across a window's end, or are
// longer than a window, come out whole all the same.
TEST(GraphemeClusters, WindowsGiveTheEndsOfTheWholeText)
{
    std::string longCluster = "a";
    for (int i = 0; i < 40000; ++i) {
        longCluster += "\xCC\x81"; // 80 KB of one letter and its accents
    }
    // Each one cluster, and none joins with its neighbours.
    const std::string pieces[] = {
        "a",
        "e\xCC\x81",
        "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",                                         // a flag
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", // a family
        "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8",                                     // one syllable
        "\xD8\x80x",                                                                // a prefix
        "\r\n",
        "\xFF",
        longCluster,
    };
    std::mt19937 random(64);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 2);
    std::string text;
    std::vector<std::size_t> expected;
    while (text.size() < (400U << 10)) {
        const std::size_t which = text.size() % 97 == 0 ? std::size(pieces) - 1 : piece(random);
        text += pieces[which];
        expected.push_back(text.size());
    }
    GraphemeClusters clusters;
    EXPECT_EQ(clusters.Ends(text), expected);
}

// Whatever the clusters, the game must draw the gradient's text as it draws the text itself.
TEST(BuildGradientText, TheGameShowsTheTextOfEveryGradientAsTyped)
{
    static const std::string pieces[] = {
        "a",
        "|",
        "||",
        "n",
        "r",
        "c",
        "FF00FF00",
        "\xD8\x80",         // U+0600, a prefix that joins with what follows it
        "\xD8\x83",         // U+0603
        "\xDB\x9D",         // U+06DD
        "\xDC\x8F",         // U+070F
        "\xF0\x91\x82\xBD", // U+110BD
        "\xCC\x81",         // U+0301
        " ",
        "\r\n",
    };
    std::mt19937 random(19);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 16);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        const std::string gradient =
            BuildGradientText(0x00FF0000, 0x000000FF, text, CodeStyle::MapEditor, "FF");
        ASSERT_EQ(ReadAsTheGame(gradient).shown, ReadAsTheGame(text).shown)
            << ::testing::PrintToString(text) << " gave " << ::testing::PrintToString(gradient);
    }
}

} // namespace
} // namespace tintomat
