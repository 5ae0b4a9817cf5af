/*
 * Checks the color, number and text helpers of colorcode against tables of inputs with exact
 * expected results. A ColorValue keeps blue in its high byte and red in its low one while hex text
 * reads red first, so many rows exist to catch a swapped channel. Two loops cover a whole range
 * instead of chosen rows, and decimal reading is compared with std::from_chars on generated texts.
 * The tests are independent but for the process-wide numeric locale, which the locale test
 * switches to French and sets back to C before it ends.
 */
#include "colorcode/color_names.h"
#include "colorcode/colored_snippet.h"
#include "colorcode/decimal_text.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "colorcode/named_colors.h"
#include "colorcode/utf8_characters.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tintomat {
namespace {

// A color is spoken by the nearest name a reader knows, then its digits red first.
TEST(SpokenColor, NamesTheNearestColorThenItsDigits)
{
    // 0x0102FE holds blue 01, green 02 and red FE: it is spoken with the name rouge although it is
    // not pure red, while the digits still give its exact value, FE0201.
    const struct
    {
        ColorValue color; // 0xBBGGRR
        const char* spoken;
    } cases[] = {
        {0xC00000, "bleu moyen, 0000C0"},  {0x0000FF, "rouge, FF0000"}, {0x000000, "noir, 000000"},
        {0xFFFFFF, "blanc, FFFFFF"},       {0x00FFFF, "jaune, FFFF00"}, {0x00FF00, "vert, 00FF00"},
        {0x0000C0, "rouge moyen, C00000"}, {0xFFFF00, "cyan, 00FFFF"},  {0x7F7F7F, "gris, 7F7F7F"},
        {0x0080FF, "orange, FF8000"},      {0x0102FE, "rouge, FE0201"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenColor(c.color), c.spoken);
    }
}

// Colors by name: the players' in French and English first, then CSS's; case, accents, blanks
// and hyphens aside; near misses get the closest names.
TEST(ColorNamed, PlayersThenCssWhateverTheCase)
{
    // A player's color wins over the CSS color of the same name: red gives FF0303 rather than
    // CSS's FF0000, and teal 1CE6B9 rather than 008080. The rgb column is written red first, so
    // FromRgb turns it into a ColorValue before comparing.
    const struct
    {
        const char* name;
        unsigned rgb;
    } cases[] = {
        {"rouge", 0xFF0303},       {"Rouge", 0xFF0303},      {"red", 0xFF0303},
        {"Bleu clair", 0x7EBFF1},  {"light-blue", 0x7EBFF1}, {"émeraude", 0x00781E},
        {"EMERAUDE", 0x00781E},    {"gold", 0xFFD700},       {"DarkOrange", 0xFF8C00},
        {"dark orange", 0xFF8C00}, {"teal", 0x1CE6B9},       {"cacahuete", 0xA46F33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorNamed(c.name), std::optional(FromRgb(c.rgb))) << c.name;
    }
    // A lookup that fails gives nullopt, not a guess; closeness is left to NearestColorNames,
    // which returns an empty list when nothing is near enough, as for xqzwvk.
    for (const char* unknown : {"", "verre", "FF00", "couleur"}) {
        EXPECT_EQ(ColorNamed(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(NearestColorNames("gould"), (std::vector<std::string>{"gold"}));
    EXPECT_EQ(NearestColorNames("roug").front(), "Rouge");
    EXPECT_TRUE(NearestColorNames("xqzwvk").empty());
}

TEST(RgbHexToColor, ReadsSixDigitsOfEitherCaseRedFirst)
{
    EXPECT_EQ(RgbHexToColor("0000C0"), ColorValue{0xC00000});
    EXPECT_EQ(RgbHexToColor("ff8000"), ColorValue{0x0080FF});
    EXPECT_EQ(RgbHexToColor("aBcDeF"), FromRgb(0xABCDEF));
    for (const char* bad : {"", "FF00", "FF00000", "GG0000", "#FF0000", "FF 000"}) {
        EXPECT_EQ(RgbHexToColor(bad), std::nullopt) << bad;
    }
}

TEST(ColorToRgbHex, WritesRedFirstWithLeadingZeros)
{
    // 0x00001234 has red 34 in its low byte, green 12 and blue 00, hence 341200; the number
    // printed as it stands would give 001234.
    const struct
    {
        ColorValue color;
        const char* hex;
    } cases[] = {
        {0, "000000"},          {0x000000C0, "C00000"}, {0x00000100, "000100"},
        {0x00001234, "341200"}, {0x000A0B0C, "0C0B0A"}, {0x00C00000, "0000C0"},
        {0x00FFFF00, "00FFFF"}, {0x00FFFFFF, "FFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToRgbHex(c.color), c.hex) << std::hex << c.color;
    }
}

TEST(ColorToRgbHex, ChannelsComeBackThroughHexDigitsValueForEveryColor)
{
    // Covers the 16,777,216 colors one by one. The checks are ASSERTs so that a fault stops at the
    // first wrong color instead of printing a message for millions.
    for (ColorValue color = 0; color <= 0xFFFFFF; ++color) {
        const std::string hex = ColorToRgbHex(color);
        ASSERT_EQ(hex.size(), 6U);
        const std::string_view view = hex;
        ASSERT_EQ(HexDigitsValue(view.substr(0, 2)), color & 0xFF) << hex;
        ASSERT_EQ(HexDigitsValue(view.substr(2, 2)), (color >> 8) & 0xFF) << hex;
        ASSERT_EQ(HexDigitsValue(view.substr(4, 2)), (color >> 16) & 0xFF) << hex;
    }
}

TEST(HexDigitsValue, CountsUppercaseDigitsOnlyButEveryCharacterTakesItsPlace)
{
    // A character that is no uppercase digit counts zero but keeps its place: in 1f the 1 is worth
    // 16 and the f nothing. The last rows show the value wrapping as a signed 16-bit number: FFFF
    // is 65535 and gives -1, 10000 is 65536 and gives 0.
    const struct
    {
        const char* digits;
        int value;
    } cases[] = {
        {"C0", 192}, {"FF", 255}, {"0A", 10}, {"5", 5},     {"", 0},
        {"ff", 0},   {"1f", 16},  {"G1", 1},  {"FFFF", -1}, {"10000", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HexDigitsValue(c.digits), c.value) << '"' << c.digits << '"';
    }
}

TEST(PercentToAlphaHex, RoundsTheDoubleProductHalfToEven)
{
    // The rows fit the percentage times 2.55 in double precision, then rounded with halves going
    // to the even number: 10 gives 25.5 and so 26, 1A. 50 gives a hair less than 127.5, hence 127,
    // 7F, where exact arithmetic would reach 128. There is no ceiling: 999 gives 2547, three
    // digits.
    const struct
    {
        const char* percent;
        const char* alpha;
    } cases[] = {
        {"0", "00"},  {"1", "03"},  {"10", "1A"},  {"30", "4C"},  {"50", "7F"},
        {"70", "B2"}, {"99", "FC"}, {"100", "FF"}, {"007", "12"}, {"999", "9F3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentToAlphaHex(c.percent), std::optional<std::string>(c.alpha)) << c.percent;
    }
}

TEST(PercentToAlphaHex, EveryWholePercentageGivesTwoUppercaseDigits)
{
    for (int percent = 0; percent <= 100; ++percent) {
        const auto alpha = PercentToAlphaHex(std::to_string(percent));
        ASSERT_TRUE(alpha.has_value()) << percent;
        ASSERT_EQ(alpha->size(), 2U) << percent;
        for (char c : *alpha) {
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << *alpha;
        }
    }
}

// Read by hand for every standard library: the same number as the standard's own reading, to
// the last bit, for what users type and for random decimals of up to fifteen digits.
TEST(ParseDecimal, ReadsAsTheStandardLibraryDoes)
{
    // The list holds forms the standard's fixed format takes, such as 5. and .5, and forms it
    // refuses or leaves unfinished: a plus sign, an exponent, a hex prefix, a second point.
    std::vector<std::string> texts = {"0",   "007",  "-5",        "50.5", "5.",     ".5",
                                      "0.1", "99.9", "12.345678", "-0",   "100.00", "1e2",
                                      "+5",  "",     "-",         ".",    "5..1",   "0x10"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 15);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int whole = length(random);
        for (int i = 0; i < whole; ++i) {
            text += static_cast<char>('0' + digit(random));
        }
        if (n % 2 == 0) {
            text.insert(static_cast<std::size_t>(length(random)) % (text.size() + 1), ".");
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected,
                                                  std::chars_format::fixed);
        // from_chars succeeds on a readable beginning: 5..1 yields 5 and stops at the second
        // point. Only a reading that reaches the end of the text counts as a number.
        const bool whole =
            !text.empty() && error == std::errc{} && end == text.data() + text.size();
        const std::optional<double> read = ParseDecimal(text);
        ASSERT_EQ(read.has_value(), whole) << text;
        if (whole) {
            ASSERT_EQ(*read, expected) << text;
        }
    }
    // Longer numbers keep their first nineteen digits: within a few units of the last place.
    for (const char* text :
         {"12345678901234567890123", "1234567890123456789012.5",
          "0.000000000000000000001234567890123456789", "99999999999999999999.9"}) {
        // strtod follows the process's numeric locale, so this comparison needs the C locale's
        // decimal point.
        const double expected = std::strtod(text, nullptr);
        const std::optional<double> read = ParseDecimal(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_NEAR(*read, expected, std::abs(expected) * 1e-15) << text;
    }
}

TEST(PercentToAlphaHex, TextThatIsNoNumberHasNoResult)
{
    // -1 is refused although ParseDecimal reads negative numbers: the percentage has its own rule
    // against a sign.
    for (const char* text : {"", " ", "abc", "5a", "-1", "1e2", "inf", "nan", "50,5", " 50"}) {
        EXPECT_FALSE(PercentToAlphaHex(text).has_value()) << '"' << text << '"';
    }
}

// Numbers as a French user's locale writes them, with a decimal comma. A machine without the
// locale gets it compiled into a folder of the test's own, removed once the locale is loaded.
bool UseFrenchNumbers()
{
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr) {
        return true;
    }
    char folder[] = "/tmp/tintomat-locale-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return false;
    }
    const std::string command =
        std::string("localedef -i fr_FR -f UTF-8 ") + folder + "/fr_FR.UTF-8 >/dev/null 2>&1";
    bool loaded = std::system(command.c_str()) == 0;
    if (loaded) {
        // glibc looks for locales in LOCPATH when setlocale is called, so the variable has to be
        // set before the second try.
        setenv("LOCPATH", folder, 1);
        loaded = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    }
    std::filesystem::remove_all(folder);
    return loaded;
}

TEST(PercentToAlphaHex, IgnoresTheUsersLocale)
{
    ASSERT_TRUE(UseFrenchNumbers());
    // Without a comma in force, the checks below would prove nothing about the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(PercentToAlphaHex("50.5"), std::optional<std::string>("81"));
    EXPECT_FALSE(PercentToAlphaHex("50,5").has_value());
    EXPECT_EQ(ClampedPercentToAlphaHex("50.5"), "81");
    // The locale belongs to the whole process: left French, strtod in a later test would stop at
    // the decimal point.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(BuildColoredSnippet, WritesBothStyles)
{
    // The text goes in as it is, so a |r inside it is neither escaped nor dropped. The alpha
    // counts for map codes alone: the forum row with 00 gives the same tags as with FF.
    const struct
    {
        ColorValue color;
        const char* text;
        CodeStyle style;
        const char* alpha;
        const char* snippet;
    } cases[] = {
        {0x00C00000, "Texte à coloriser", CodeStyle::MapEditor, "FF",
         "|cFF0000C0Texte à coloriser|r"},
        {0x00C00000, "Texte à coloriser", CodeStyle::Forum, "FF",
         "[color=0000C0]Texte à coloriser[/color]"},
        {0x000A0B0C, "x", CodeStyle::MapEditor, "FF", "|cFF0C0B0Ax|r"},
        {0x000A0B0C, "x", CodeStyle::Forum, "FF", "[color=0C0B0A]x[/color]"},
        {0, "x", CodeStyle::MapEditor, "00", "|c00000000x|r"},
        {0x000000FF, "x", CodeStyle::MapEditor, "7F", "|c7FFF0000x|r"},
        {0x00C00000, "", CodeStyle::MapEditor, "FF", "|cFF0000C0|r"},
        {0x00C00000, "", CodeStyle::Forum, "FF", "[color=0000C0][/color]"},
        {0x00C00000, "a|rb", CodeStyle::MapEditor, "FF", "|cFF0000C0a|rb|r"},
        {0x00C00000, "x", CodeStyle::Forum, "00", "[color=0000C0]x[/color]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildColoredSnippet(c.color, c.text, c.style, c.alpha), c.snippet);
    }
}

TEST(BuildGradientText, StepsFromStartTowardEnd)
{
    // The step is the difference divided by the number of characters, so the last character stops
    // one step short of the end color. For abc, red goes from 0 toward C0 by 64: 00, 40, 80; green
    // goes from FF toward 0 by 85: FF, AA, 55. A single character gets the start color.
    const struct
    {
        ColorValue start;
        ColorValue end;
        const char* text;
        CodeStyle style;
        const char* gradient;
    } cases[] = {
        {0x00FFFF00, 0x000000C0, "abc", CodeStyle::MapEditor,
         "|cFF00FFFFa|r|cFF40AAAAb|r|cFF805555c|r"},
        {0x00FFFF00, 0x000000C0, "abc", CodeStyle::Forum,
         "[Color=#00FFFF]a[/color][Color=#40AAAA]b[/color][Color=#805555]c[/color]"},
        {0x00FFFF00, 0x00123456, "a", CodeStyle::MapEditor, "|cFF00FFFFa|r"},
        {0x00123456, 0x00123456, "ab", CodeStyle::MapEditor, "|cFF563412a|r|cFF563412b|r"},
        // 2.5 rounds to the even 2.
        {0, 0x00000005, "ab", CodeStyle::MapEditor, "|cFF000000a|r|cFF020000b|r"},
        // The fourth running value is 0.5000000000000001: summed, not recomputed.
        {0x00000001, 0, "abcdef", CodeStyle::MapEditor,
         "|cFF010000a|r|cFF010000b|r|cFF010000c|r|cFF010000d|r|cFF000000e|r|cFF000000f|r"},
        {0x00C00000, 0, "a b", CodeStyle::MapEditor, "|cFF0000C0a|r|cFF000080 |r|cFF000040b|r"},
        {0x00FFFF00, 0x000000C0, "", CodeStyle::MapEditor, ""},
        {0x00FFFF00, 0x000000C0, "", CodeStyle::Forum, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildGradientText(c.start, c.end, c.text, c.style, "FF"), c.gradient) << c.text;
    }
}

TEST(BuildGradientText, NeverCutsAMultiByteCharacter)
{
    // "é" is two bytes, the emoji four: each is one character with one code.
    EXPECT_EQ(BuildGradientText(0, 0x00000002, "é😀", CodeStyle::MapEditor, "FF"),
              "|cFF000000é|r|cFF010000😀|r");
    EXPECT_EQ(BuildGradientText(0, 0, "é", CodeStyle::Forum, "FF"), "[Color=#000000]é[/color]");
}

TEST(BuildGradientText, SizeIsThirteenOrTwentyFourTimesTheCharacters)
{
    const std::string text = "Dégradé ✓ 😀 ok";
    const std::size_t n = Utf8CharacterCount(text);
    ASSERT_EQ(n, 14U);
    // A map code spends ten characters before the letter and two after, 13 with it; the forum tags
    // spend 15 and 8, 24 with it. Here 14 characters hold 7 extra bytes, so the map text is 189
    // bytes.
    const std::size_t extraBytes = text.size() - n; // bytes beyond one per character
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0xC0, text, CodeStyle::MapEditor, "FF").size(),
              13 * n + extraBytes);
    EXPECT_EQ(BuildGradientText(0x00FFFF00, 0xC0, text, CodeStyle::Forum, "FF").size(),
              24 * n + extraBytes);
}

TEST(IsUtf8, OnlyWholeSequencesOfCharactersAreUtf8)
{
    // Literals split before an a keep the compiler from reading that letter as one more digit of
    // the hex escape.
    const struct
    {
        std::string text;
        bool utf8;
    } cases[] = {
        {"", true},
        {"abc\t\n", true},
        {"\xC3\xA9t\xC3\xA9", true}, // été
        {"\xF0\x9F\x98\x80", true},  // 😀
        {"\xEF\xBF\xBD", true},      // U+FFFD itself
        {"a\xC3", false},            // cut short at the end
        {"\xA9", false},             // a stray continuation byte
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong in three bytes
        {"\xED\xA0\x80", false},     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xE2\x82"
         "a",
         false}, // a continuation missing inside
        {"\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tintomat::IsUtf8(c.text), c.utf8) << testing::PrintToString(c.text);
    }
}

TEST(Utf8CharacterLength, BrokenBytesPassThroughOneByOne)
{
    // A sequence that is not valid counts one character for each of its bytes, so no byte is lost:
    // the overlong form counts 2, the surrogate 3, and the one beyond the last code point 4.
    const struct
    {
        std::string text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1}, // é
        {"\xC3", 1},     // lead byte cut off at the end
        {"\xC3"
         "a",
         2},                     // lead byte without its continuation
        {"\xA9\xA9", 2},         // stray continuation bytes
        {"\xC0\xAF", 2},         // overlong form of "/"
        {"\xED\xA0\x80", 3},     // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", 4}, // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", 1}, // 😀
        {"\xFF\xFE", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CharacterCount(c.text), c.characters) << ::testing::PrintToString(c.text);
    }
    // Broken bytes come through the gradient unchanged, each in its own code.
    EXPECT_EQ(BuildGradientText(0, 0,
                                "\xC3"
                                "a",
                                CodeStyle::MapEditor, "FF"),
              "|cFF000000\xC3|r|cFF000000a|r");
}

} // namespace
} // namespace tintomat
