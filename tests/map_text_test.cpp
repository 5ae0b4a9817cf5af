/*
 * Checks that MapText turns line ends into CR LF and leaves out one leading byte order mark,
 * wherever the text is cut between calls. A table of inputs goes through AsTheMapHolds in one call
 * and through InPieces at each cut. A second test builds MapText with false, which keeps line ends
 * as they came. Output gathers in the caller's string over the Add calls, and Finish comes last.
 */
#include "gamerules/map_text.h"

#include <gtest/gtest.h>
#include <string>

namespace tintomat {
namespace {

std::string InPieces(const std::string& text, std::size_t cut)
{
    std::string out;
    MapText map;
    map.Add(std::string_view(text).substr(0, cut), out);
    // Behind the cut each byte is an Add of its own, so a CR LF or a three-byte separator there
    // reaches the map in fragments.
    for (std::size_t at = cut; at < text.size(); ++at) {
        map.Add(std::string_view(text).substr(at, 1), out);
    }
    map.Finish(out);
    return out;
}

TEST(MapText, EveryLineEndIsCrLfAndALeadingByteOrderMarkIsLeftOut)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string held;
    } cases[] = {
        {"line feed", "a\nb\n", "a\r\nb\r\n"},
        {"CR LF stays one line end", "a\r\nb", "a\r\nb"},
        {"lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"CR CR LF is two", "a\r\r\nb", "a\r\n\r\nb"},
        {"LF CR is two", "\n\r", "\r\n\r\n"},
        {"line separator", "a\xE2\x80\xA8z", "a\r\nz"},
        {"paragraph separator", "\xE2\x80\xA9", "\r\n"},
        {"other characters of E2 80", "\xE2\x80\x94\xE2\x82\xAC", "\xE2\x80\x94\xE2\x82\xAC"},
        {"broken sequence before a separator", "\xE2\xE2\x80\xA8\xE2", "\xE2\r\n\xE2"},
        {"byte order mark", "\xEF\xBB\xBFok\n", "ok\r\n"},
        {"only the leading one", "\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"part of a mark is text", "\xEF\xBBx", "\xEF\xBBx"},
        {"a mark's start at the end", "\xEF", "\xEF"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsTheMapHolds(c.text), c.held) << c.name;
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
            EXPECT_EQ(InPieces(c.text, cut), c.held) << c.name << " cut at " << cut;
        }
    }
}

TEST(MapText, WithoutLineEndsOnlyTheByteOrderMarkGoes)
{
    // Cuts 0 to 3 fall before, inside and right behind the three-byte mark; cut 4 parts the CR
    // from its LF.
    for (const std::size_t cut : {0, 1, 2, 3, 4}) {
        std::string out;
        MapText map(false);
        const std::string_view text = "\xEF\xBB\xBF\r\n\n\r\xE2\x80\xA8";
        map.Add(text.substr(0, cut), out);
        map.Add(text.substr(cut), out);
        map.Finish(out);
        EXPECT_EQ(out, "\r\n\n\r\xE2\x80\xA8") << cut;
    }
    std::string out;
    MapText map(false);
    map.Add("\xEF\xBB\n", out); // not a mark: its bytes stay, and so does the line feed
    map.Finish(out);
    EXPECT_EQ(out, "\xEF\xBB\n");
}

} // namespace
} // namespace tintomat
