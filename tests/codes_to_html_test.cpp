/*
 * Holds ConvertCodesToHtml to hand-written answers, to an independent oracle on random texts, and
 * to the rules of its hooks. The hand-written table runs through both the converter and
 * OracleConvert, so the oracle the random tests lean on is itself tied to known results.
 * CountingHooks writes into a Counts owned by the test and read after the call, so each counted
 * conversion gets a fresh one. The random generators have fixed seeds, which lets a failing text
 * come back on the next run with the same standard library. The remaining tests cover output
 * handed out through putPiece, refusal of a piece, and how often the yield hook runs.
 */
#include "conversion_oracle.h"
#include "converter/codes_to_html.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tintomat {
namespace {

// The hooks capture an instance by reference, so it must outlive the conversion it is handed to.
struct Counts
{
    int yields = 0;
    int cancelQueries = 0;
    int segments = 0;
};

// Hooks that count their calls and answer the k-th cancel query (from 1) with true.
ConversionHooks CountingHooks(Counts& counts, int cancelAt = 0,
                              std::size_t bytesPerYield = ConversionHooks{}.bytesPerYield)
{
    // Members are filled by position, so this order must follow the declaration of
    // ConversionHooks. With cancelAt left at 0 no query cancels: the count is raised before the
    // comparison, so the first query already compares 1.
    return {
        [&counts] { ++counts.yields; },
        [&counts, cancelAt] { return ++counts.cancelQueries == cancelAt; },
        [&counts] { ++counts.segments; },
        bytesPerYield,
        {},
    };
}

// A marker meets one of three fates in these rows. Eight hex digits behind |c and a later |r give
// a font tag made of the last six digits; a pair with bad digits has both its bars turned into
// &#124;; a marker without a partner stays as it is. Spaces and |n are converted in all three
// cases.
TEST(ConvertCodesToHtml, WorkedExamplesAndEdgeCases)
{
    // Pairing is the subtle part. In "|cX|cFF00FF00a|rb|r" the first |c takes the first |r, fails
    // its digits, and both are escaped. That |r is then used up, so the second |c pairs with the
    // last |r and the escaped one ends up inside its colored text.
    const struct
    {
        const char* name;
        std::string text;
        std::string html;
        int segments;
    } cases[] = {
        {"one code and a line break", "|cFF00FF00Color|r|nlol",
         "<font color=00FF00>Color</font><br>lol", 1},
        {"G is no hex digit", "a|cFFGG0000x|rb", "a&#124;cFFGG0000x&#124;rb", 0},
        {"two codes and spaces", "x|cFF0000FFa|r y|cFF00FF00b|r z",
         "x<font color=0000FF>a</font>&#160;y<font color=00FF00>b</font>&#160;z", 2},
        {"empty text", "", "", 0},
        {"prepared only", "a  b|nc|Nd|Ce|Rf", "a&#160;&#160;b<br>c|Nd|Ce|Rf", 0},
        {"lowercase digits kept", "|cff00ff00x|r", "<font color=00ff00>x</font>", 1},
        {"six digits only", "|cFFFFFF|r", "&#124;cFFFFFF&#124;r", 0},
        {"empty colored text", "|cFF123456|r", "<font color=123456></font>", 1},
        {"code inside a colored text", "|cFFFF0000a|cFF00FF00b|r|r",
         "<font color=FF0000>a|cFF00FF00b</font>|r", 1},
        {"uppercase markers are text", "|CFF00FF00x|R", "|CFF00FF00x|R", 0},
        {"no closing marker", "|cFF00FF00 x", "|cFF00FF00&#160;x", 0},
        {"markup and CR LF pass through", "<b>&amp;\r\n|cFF00FF00\"q\"|r",
         "<b>&amp;\r\n<font color=00FF00>\"q\"</font>", 1},
        // A closing marker in front of the opening one stays text.
        {"stray closing marker first", "|r|cFF00FF00x|r", "|r<font color=00FF00>x</font>", 1},
        {"doubled closing marker", "|cFF00FF00a|r|r|cFF0000FFb|r",
         "<font color=00FF00>a</font>|r<font color=0000FF>b</font>", 2},
        // An escape keeps everything behind it, however long.
        {"long text behind an escape", "|cXX|r" + std::string(3000, 'y') + "|cFF00FF00z|r",
         "&#124;cXX&#124;r" + std::string(3000, 'y') + "<font color=00FF00>z</font>", 1},
        {"escaped closing marker inside a later segment", "|cX|cFF00FF00a|rb|r",
         "&#124;cX<font color=00FF00>a&#124;rb</font>", 1},
        {"space inside the digits", "|cFF 0FF00x|r", "&#124;cFF&#160;0FF00x&#124;r", 0},
        {"line break inside the digits", "|cFF|n0FF00x|r", "&#124;cFF<br>0FF00x&#124;r", 0},
        {"code at the very end", "|c", "|c", 0},
        {"pipe before a marker", "||cFF00FF00a|r||n", "|<font color=00FF00>a</font>|<br>", 1},
        {"bytes that are not UTF-8", "\xFF|cFF00FF00\xC3|r\xA9",
         "\xFF<font color=00FF00>\xC3</font>\xA9", 1},
    };
    for (const auto& c : cases) {
        Counts counts;
        const auto html = ConvertCodesToHtml(c.text, CountingHooks(counts));
        // The result is dereferenced on the next line, so an empty optional has to end the test
        // here.
        ASSERT_TRUE(html.has_value()) << c.name;
        EXPECT_EQ(*html, c.html) << c.name;
        EXPECT_EQ(counts.segments, c.segments) << c.name;
        // Without a cancel, one query is made for each valid segment. A pair that gets escaped
        // asks nothing, which is why the segment count serves for both checks.
        EXPECT_EQ(counts.cancelQueries, c.segments) << c.name;
        // The table doubles as a check of the oracle the random texts are compared with.
        EXPECT_EQ(oracle::OracleConvert(c.text).html, c.html) << c.name;
    }
}

TEST(ConvertCodesToHtml, TextWithoutValidPairCallsNoHookButYield)
{
    // In "|cGG|r" a pair is found but its digits fail, and in "|r|r|c" the closing markers all
    // stand before the opening one. Neither may reach the cancel or segment hook.
    for (const std::string text : {"", "plain text", "|cGG|r", "|r|r|c"}) {
        Counts counts;
        ASSERT_TRUE(ConvertCodesToHtml(text, CountingHooks(counts)).has_value());
        EXPECT_EQ(counts.cancelQueries, 0) << text;
        EXPECT_EQ(counts.segments, 0) << text;
    }
}

TEST(ConvertCodesToHtml, CancelAtFirstQueryConvertsNothing)
{
    Counts counts;
    // The query comes before the segment is reported, so cancelling at the first one leaves the
    // segment count at 0 although the text holds two valid codes.
    EXPECT_FALSE(ConvertCodesToHtml("|cFF00FF00a|r|cFF00FF00b|r", CountingHooks(counts, 1)));
    EXPECT_EQ(counts.segments, 0);
    EXPECT_EQ(counts.cancelQueries, 1);
}

TEST(ConvertCodesToHtml, WorksWithoutHooks)
{
    // No callback is set here, so this covers the path where the converter has nothing to call and
    // returns the whole fragment itself.
    EXPECT_EQ(ConvertCodesToHtml("|cFF00FF00a|r", {}), "<font color=00FF00>a</font>");
}

std::string RandomText(std::mt19937& random, std::size_t maxLength)
{
    // Pieces chosen so that markers, valid digits and near misses are frequent.
    static const std::string pieces[] = {
        "|", "c", "r", "n",  "C",  "R",  "0",  "9",  "a",          "f",    "A",    "F",  "G",
        " ", "x", "é", "\r", "\n", "|c", "|r", "|n", "|cFF00FF00", "|cff", "FF00", "00",
    };
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string text;
    // The target length is drawn once, in the loop's first part. Pieces are added whole, so a text
    // can pass the target by up to nine bytes when "|cFF00FF00" lands on its last free place; a
    // target of 0 gives an empty text.
    for (std::size_t n = length(random); text.size() < n;) {
        text += pieces[piece(random)];
    }
    return text;
}

TEST(ConvertCodesToHtml, AgreesWithTheLiteralAlgorithmOnRandomTexts)
{
    // Tiny budgets put the end of a chunk of work at every place of a short text; the real one
    // needs texts several budgets long.
    const std::size_t budgets[] = {1, 2, 3, 5, 8, 13, ConversionHooks{}.bytesPerYield};
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = RandomText(random, round < 15000 ? 40 : 300);
        // Budgets rotate with the round, so round 6 and each seventh round after it use the
        // default one, over short and long texts alike.
        const std::size_t budget = budgets[static_cast<std::size_t>(round) % std::size(budgets)];
        const oracle::OracleOutcome expected = oracle::OracleConvert(text);
        Counts counts;
        const auto html = ConvertCodesToHtml(text, CountingHooks(counts, 0, budget));
        ASSERT_EQ(html, expected.html) << ::testing::PrintToString(text);
        ASSERT_EQ(counts.segments, expected.segments) << ::testing::PrintToString(text);
        ASSERT_EQ(counts.cancelQueries, expected.cancelQueries) << ::testing::PrintToString(text);
        // The limit of one yield per byte is checked for the default budget alone. For an empty
        // text it means no yield at all.
        if (budget == ConversionHooks{}.bytesPerYield) {
            ASSERT_LE(counts.yields, static_cast<int>(text.size()));
        }

        // A cancel at the k-th query ends the call with exactly k-1 segments reported.
        for (int k = 1; k <= expected.cancelQueries; ++k) {
            Counts cancelled;
            // The same budget is used again, so the cancel falls at the same chunk ends as the
            // full run above.
            ASSERT_FALSE(ConvertCodesToHtml(text, CountingHooks(cancelled, k, budget)).has_value());
            ASSERT_EQ(cancelled.segments, k - 1) << ::testing::PrintToString(text);
            ASSERT_EQ(cancelled.cancelQueries, k) << ::testing::PrintToString(text);
        }
    }
}

// Handed out in pieces, the fragment is the same, and no piece is longer than asked (give or
// take one short write) but for a run of text that no room could hold.
TEST(ConvertCodesToHtml, PiecesJoinedAreTheWholeFragment)
{
    std::mt19937 random(19);
    for (int round = 0; round < 3000; ++round) {
        std::string text = RandomText(random, 200);
        if (round % 10 == 0) {
            // Both runs are longer than the largest piece size, 64. The 300 letters pass through
            // unchanged, while the 50 spaces grow to 300 bytes of &#160; and have to be spread
            // over several pieces.
            text += std::string(300, 'z') + "|cFF00FF00" + std::string(50, ' ') + "|r";
        }
        const std::string whole = *ConvertCodesToHtml(text, {});
        for (const std::size_t pieceBytes : {1, 7, 64}) {
            ConversionHooks hooks;
            hooks.pieceBytes = pieceBytes;
            std::string joined;
            hooks.putPiece = [&](std::string_view piece) {
                EXPECT_FALSE(piece.empty());
                // A piece beyond the size asked plus 16 bytes passes only if it occurs word for
                // word in the input, that is, if it is plain text. A long run of &#160; would not
                // occur there and fails.
                EXPECT_TRUE(piece.size() <= pieceBytes + 16 ||
                            text.find(piece) != std::string::npos)
                    << piece;
                joined += piece;
                return true;
            };
            // With putPiece set the result is a present but empty string, since the output went
            // through the callback. An absent value stays reserved for a conversion that was
            // stopped.
            ASSERT_EQ(ConvertCodesToHtml(text, hooks), std::string())
                << ::testing::PrintToString(text);
            ASSERT_EQ(joined, whole) << ::testing::PrintToString(text) << " " << pieceBytes;
        }
    }
}

TEST(ConvertCodesToHtml, APieceRefusedStopsTheConversion)
{
    for (const std::string& text :
         {std::string("a b c d e f g h"), std::string("|cFF00FF00") + std::string(9, 'x') + "|r"}) {
        ConversionHooks hooks;
        hooks.pieceBytes = 4;
        int pieces = 0;
        // Accepts the first piece and refuses the second. The count of exactly 2 checked below
        // shows that nothing is offered after a refusal.
        hooks.putPiece = [&pieces](std::string_view) { return ++pieces < 2; };
        EXPECT_FALSE(ConvertCodesToHtml(text, hooks).has_value()) << text;
        EXPECT_EQ(pieces, 2) << text;
    }
}

// Tooltips of a few lines joined by "|n", some of them colored: the texts map authors write.
std::string RandomTooltip(std::mt19937& random, std::size_t length)
{
    // A piece listed twice is drawn twice as often, which makes line breaks frequent.
    static const std::string pieces[] = {
        "|n",         "|n", "|cFFFFCC00", "|r",         "Dégâts", " ",    "  ", "+15",
        "|cffff0000", "||", "\r\n",       "|cFFGG0000", "Armure", "|n|n", "|",  "n",
    };
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string text;
    while (text.size() < length) {
        text += pieces[piece(random)];
    }
    return text;
}

// The check after the loop puts the bar at offset 2047 and its n at 2048, so the two bytes of one
// line break lie on either side of a 2048-byte boundary.
TEST(ConvertCodesToHtml, AgreesWithTheLiteralAlgorithmOnTextsSeveralBudgetsLong)
{
    std::mt19937 random(9);
    for (int round = 0; round < 40; ++round) {
        const std::string text =
            RandomTooltip(random, std::uniform_int_distribution<std::size_t>(1, 30000)(random));
        const oracle::OracleOutcome expected = oracle::OracleConvert(text);
        Counts counts;
        ASSERT_EQ(ConvertCodesToHtml(text, CountingHooks(counts)), expected.html)
            << ::testing::PrintToString(text);
        ASSERT_EQ(counts.segments, expected.segments);
    }
    // The line break that first stood across the end of a chunk.
    EXPECT_EQ(ConvertCodesToHtml(std::string(2047, 'x') + "|n", {}),
              std::string(2047, 'x') + "<br>");
}

TEST(ConvertCodesToHtml, YieldsAtLeastOncePerBlockOfInputAndAtMostOncePerCharacter)
{
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", std::string(1 << 20, 'x')},
        {"spaces", std::string(1 << 20, ' ')},
        {"openings only",
         [] {
             std::string s;
             while (s.size() < (1 << 20)) {
                 s += "|c";
             }
             return s;
         }()},
        {"one opening, no closing", "|c" + std::string(1 << 20, 'y')},
        {"codes",
         [] {
             std::string s;
             while (s.size() < (1 << 20)) {
                 s += "|cFF00FF00word|r |n";
             }
             return s;
         }()},
        {"tiny", "ab"},
    };
    for (const auto& c : cases) {
        Counts counts;
        ASSERT_TRUE(ConvertCodesToHtml(c.text, CountingHooks(counts)).has_value());
        // A text of 1 MiB must yield at least 1048576 / 4096 = 256 times. For "tiny" the division
        // gives 0, so there only the upper bound of 2 says anything.
        EXPECT_GE(counts.yields, static_cast<int>(c.text.size() / 4096)) << c.name;
        EXPECT_LE(counts.yields, static_cast<int>(c.text.size())) << c.name;
    }
}

} // namespace
} // namespace tintomat
