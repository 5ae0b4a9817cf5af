// The searches that look at sixteen bytes at a time find what a byte-by-byte look finds, for
// every length and every place, at the edges of the sixteen bytes above all.
#include "scan/byte_scan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tintomat {
namespace {

// Compares each search with a plain loop over random texts. The fixed seed makes every run try the
// same ones.
TEST(ByteScan, FindsWhatALookAtEachByteFinds)
{
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
    // and the c would be one.
    const std::string alphabet = std::string("ab|<&\r\n ") + "\xC3\xA9" + "cnr";
    std::mt19937 random(16);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> rare(0, 9);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 69, which covers none to four whole blocks of sixteen and every
        // remainder.
        const std::size_t length = static_cast<std::size_t>(round % 70);
        for (std::size_t i = 0; i < length; ++i) {
            // About nine bytes in ten are an x, which no search looks for, so whole blocks often
            // hold no match.
            text += rare(random) == 0 ? alphabet[letter(random)] : 'x';
        }
        const std::size_t from = text.empty() ? 0 : static_cast<std::size_t>(round) % text.size();
        for (const ByteSet& set :
             {ByteSet{{'|', '\r', '\n'}, 3, true}, ByteSet{{'<', '&'}, 2, false}}) {
            // Stays at text.size() when nothing matches, which is what the search must return
            // then.
            std::size_t expected = from;
            while (expected < text.size() &&
                   !(set.notAscii && static_cast<unsigned char>(text[expected]) >= 0x80) &&
                   std::string_view(set.bytes, static_cast<std::size_t>(set.count))
                           .find(text[expected]) == std::string_view::npos) {
                ++expected;
            }
            ASSERT_EQ(FindFirstOf(text, from, text.size(), set), expected) << text;
        }
        // A space, or a pipe before one of three letters; the letter may lie beyond the range.
        const std::size_t to = text.size() > from ? text.size() - (text.size() - from) / 3 : from;
        // The repeated n fills the third place, so the loop below needs to look for two letters
        // only.
        const char letters[3] = {'n', 'c', 'n'};
        std::size_t expected = from;
        // The pipe must lie before `to`, its letter only before the text's end. In round 83, 13
        // bytes from 5 give a `to` of 11: a pipe at 10 matches with its letter at 11.
        while (expected < to && text[expected] != ' ' &&
               !(text[expected] == '|' && expected + 1 < text.size() &&
                 (text[expected + 1] == 'n' || text[expected + 1] == 'c'))) {
            ++expected;
        }
        ASSERT_EQ(FindByteOrPair(text, from, to, ' ', '|', letters), expected) << text;
        const ByteCounts counts = CountTwoBytes(text, ' ', '|');
        ASSERT_EQ(counts.first,
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
        ASSERT_EQ(counts.second,
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')));
    }
}

TEST(ByteScan, NarrowsEightUnitsOnlyWhenAllAreAscii)
{
    const std::u16string ascii = u"abcdefgh";
    char out[8] = {};
    ASSERT_TRUE(NarrowEightAscii(ascii.data(), out));
    EXPECT_EQ(std::string(out, 8), "abcdefgh");
    for (std::size_t i = 0; i < 8; ++i) {
        // U+0080 is the first unit past ASCII. U+2028 and the lone surrogate have low bytes in the
        // ASCII range, 0x28 and 0x3D, so a look at low bytes alone would let them through.
        for (const char16_t unit : {u'\u0080', u'\u00E9', u'\u2028', u'\xD83D'}) {
            // A fresh copy each time, so that a single unit among the eight is not ASCII.
            std::u16string units = ascii;
            units[i] = unit;
            EXPECT_FALSE(NarrowEightAscii(units.data(), out)) << i;
        }
    }
}

} // namespace
} // namespace tintomat
