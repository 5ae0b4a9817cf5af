/*
 * Compares whole pages byte by byte. The first test fixes what PageOf gives for a UTF-8 fragment:
 * the page start, the fragment in Windows-1252 and the page end, each followed by CR LF. The later
 * tests lean on it, since PutPageInPieces must add up to that same page for pieces of different
 * sizes. Between them, each byte value goes through Windows1252Character and back through
 * AppendWindows1252.
 */
#include "page/preview_page.h"

#include <gtest/gtest.h>
#include <random>

namespace tintomat {
namespace {

TEST(PreviewPage, ThreeLinesInWindows1252WithEveryCharacterKept)
{
    const struct
    {
        const char* name;
        std::string fragment;
        // The euro sign takes byte 0x80, so U+0080 itself has no byte left and is written as
        // &#128;. U+0081 keeps its own value, as the code page defines nothing there.
        std::string line;
    } cases[] = {
        {"ASCII and CR LF", "<font color=00FF00>a</font>\r\n", "<font color=00FF00>a</font>\r\n"},
        {"Latin-1", "\xC3\xA9\xC2\xA0", "\xE9\xA0"},
        {"the code page's own high bytes", "\xE2\x82\xAC\xC5\x93", "\x80\x9C"},
        {"beyond the code page", "\xF0\x9F\x98\x80 \xCE\xA9", "&#128512; &#937;"},
        {"the five undefined bytes are controls", "\xC2\x81\xC2\x9D", "\x81\x9D"},
        {"a C1 control the code page replaced", "\xC2\x80", "&#128;"},
        {"broken bytes",
         "\xFF"
         "a\xC3",
         "&#65533;a&#65533;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageOf(c.fragment), std::string(kPageStart) + "\r\n" + c.line + "\r\n" +
                                          std::string(kPageEnd) + "\r\n")
            << c.name;
    }
}

TEST(PreviewPage, EveryByteOfTheCodePageReadsBackAsWhatWasWritten)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = Windows1252Character(static_cast<unsigned char>(byte));
        std::string utf8;
        // Encodes c as UTF-8 by hand; three bytes are enough for this code page. Byte 0x80 is
        // U+20AC and becomes E2 82 AC.
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
        std::string written;
        AppendWindows1252(written, utf8);
        EXPECT_EQ(written, std::string(1, static_cast<char>(byte))) << byte;
    }
}

TEST(PreviewPage, PiecesMakeTheWholePageWhereverTheyAreCut)
{
    // Characters of one to four bytes, the code page's own, and broken sequences.
    const std::string alphabet[] = {"a",    "<br>", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                    "\xC3", "\x80", "\xE2\x82", "\xFF",         "\xC2\x9D"};
    // The fixed seed gives the same fragments on every run, so a failing round can be repeated.
    std::mt19937 random(13);
    for (int round = 0; round < 200; ++round) {
        std::string fragment;
        const int characters = static_cast<int>(random() % 40);
        for (int i = 0; i < characters; ++i) {
            fragment += alphabet[random() % std::size(alphabet)];
        }
        for (const std::size_t pieceBytes : {1, 2, 3, 5, 64}) {
            std::string page;
            std::size_t pieces = 0;
            ASSERT_TRUE(PutPageInPieces(fragment, pieceBytes, [&](std::string_view piece) {
                page += piece;
                ++pieces;
                return true;
            }));
            EXPECT_EQ(page, PageOf(fragment)) << round << " " << pieceBytes;
            // Guards against an implementation that hands over everything in one call.
            if (fragment.size() > 4 * pieceBytes) {
                EXPECT_GT(pieces, 3U);
            }
        }
    }
}

TEST(PreviewPage, PiecesStopWhenTheReceiverSaysSo)
{
    std::string page;
    int calls = 0;
    EXPECT_FALSE(PutPageInPieces("abcdef", 2, [&](std::string_view piece) {
        page += piece;
        // The third call returns false, but its piece has already been added: the page start, "ab"
        // and "cd" arrive, "ef" does not.
        return ++calls < 3;
    }));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(page, std::string(kPageStart) + "\r\nabcd");
}

} // namespace
} // namespace tintomat
