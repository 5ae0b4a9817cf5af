// Gradients taken back from their codes: those the program makes come back to stops that give
// every letter its color again; others as close as sixteen stops come.
#include "colorcode/color_mixing.h"
#include "colorcode/gradient_fit.h"
#include "gamerules/game_text.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace tintomat;

namespace {

std::string Written(const GradientStyle& gradient, std::string_view text)
{
    std::string out;
    WriteGradientText(gradient, text, CodeStyle::MapEditor, "FF",
                      [&out](std::string_view piece) { out.append(piece); });
    return out;
}

// The color the game gives each character that draws something.
std::vector<Rgb> LetterColors(const std::string& text)
{
    const GameText game = ReadAsTheGame(text);
    std::vector<Rgb> colors;
    for (const GameRun& run : game.runs) {
        for (const char c : game.Text(run)) {
            if (c != ' ' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                colors.push_back(run.color);
            }
        }
    }
    return colors;
}

double Difference(Rgb a, Rgb b)
{
    const auto color = [](Rgb c) {
        return static_cast<ColorValue>(c.red | (c.green << 8) | (c.blue << 16));
    };
    const Oklab x = ToOklab(color(a));
    const Oklab y = ToOklab(color(b));
    return std::hypot(x.lightness - y.lightness, x.a - y.a, x.b - y.b);
}

// The largest difference between the letters' colors of two texts of the same letters.
double LargestDifference(const std::string& a, const std::string& b)
{
    const std::vector<Rgb> x = LetterColors(a);
    const std::vector<Rgb> y = LetterColors(b);
    EXPECT_EQ(x.size(), y.size());
    double largest = 0;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        largest = std::max(largest, Difference(x[i], y[i]));
    }
    return largest;
}

} // namespace

TEST(GradientFit, TheProgramsGradientsComeBack)
{
    std::mt19937 random(20261225);
    const std::string words[] = {"Lame de givre", "Épée de feu éternel",
                                 "Un texte assez long pour un dégradé de seize couleurs, oui", "ab",
                                 "Orbe"};
    for (int round = 0; round < 400; ++round) {
        const std::string& text = words[static_cast<std::size_t>(round) % std::size(words)];
        // Stops that letters can tell apart: a few letters at least between two of them, as
        // many as the text has room for, up to sixteen.
        const double letters = static_cast<double>(text.size());
        const int room = std::clamp(static_cast<int>(letters / 3.0), 2, 16);
        const int stops = std::uniform_int_distribution<int>(2, room)(random);
        GradientStyle made;
        const bool placed = round % 2 == 0;
        const double gap = 100.0 / (stops - 1);
        for (int i = 0; i < stops; ++i) {
            const double jitter =
                i == 0 || i == stops - 1
                    ? 0.0
                    : std::uniform_real_distribution<double>(-gap / 4, gap / 4)(random);
            made.stops.push_back(
                {std::uniform_int_distribution<ColorValue>(0, 0xFFFFFF)(random),
                 placed ? std::optional<double>(std::round(i * gap + jitter)) : std::nullopt});
        }
        made.space = round % 3 == 0 ? MixSpace::Oklab : MixSpace::Srgb;
        made.reachEnd = round % 5 < 2;
        made.savings = {round % 7 == 0, round % 11 == 0, round % 13 == 0 ? 2 : 1};
        const std::string snippet = Written(made, text);
        const std::optional<TakenGradient> taken = TakeGradientBack(snippet);
        if (!taken) {
            // A text of one color code colors nothing to take back.
            EXPECT_LT(LetterColors(snippet).size(), 3u) << snippet;
            continue;
        }
        EXPECT_EQ(taken->letters, text);
        EXPECT_LE(taken->gradient.stops.size(), kMostStops);
        EXPECT_LE(taken->largestDifference, kSameColor)
            << made.stops.size() << " stops, " << (made.space == MixSpace::Oklab ? "oklab" : "srgb")
            << (made.reachEnd ? " reach" : "") << " found " << taken->gradient.stops.size()
            << (taken->gradient.space == MixSpace::Oklab ? " oklab" : " srgb")
            << (taken->gradient.reachEnd ? " reach" : "") << " letters " << text.size();
        EXPECT_LE(LargestDifference(snippet, Written(taken->gradient, taken->letters)),
                  2 * kSameColor)
            << snippet;
        // What is said to be byte for byte is; in sRGB it always is.
        if (taken->byteExact) {
            EXPECT_EQ(Written(taken->gradient, taken->letters), snippet);
            EXPECT_EQ(taken->largestDifference, 0.0);
        }
        if (made.space == MixSpace::Srgb) {
            EXPECT_TRUE(taken->byteExact) << snippet;
        }
    }
}

// Stops between the letters, one of them past the last letter: found again at their places and
// in their colors, so that the codes come again to the byte; and sixteen stops over a thousand
// letters, all of them needed, which a tolerance alone would have let go.
TEST(GradientFit, TheProgramsOwnStopsComeBackToTheByte)
{
    GradientStyle readme;
    readme.stops = {{FromRgb(0x00FFFF), std::nullopt},
                    {FromRgb(0x8000FF), 33.0},
                    {FromRgb(0xFFFC01), 70.0},
                    {FromRgb(0xC00000), std::nullopt}};
    const std::string snippet = Written(readme, "Texte à coloriser");
    const std::optional<TakenGradient> taken = TakeGradientBack(snippet);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->byteExact);
    EXPECT_EQ(taken->gradient.space, MixSpace::Srgb);
    EXPECT_FALSE(taken->gradient.reachEnd);
    ASSERT_EQ(taken->gradient.stops.size(), 4u);
    const double places[] = {0, 33, 70, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(taken->gradient.stops[i].color, readme.stops[i].color) << i;
        EXPECT_EQ(taken->gradient.stops[i].position, places[i]) << i;
    }
    EXPECT_EQ(Written(taken->gradient, taken->letters), snippet);
    EXPECT_EQ(taken->largestDifference, 0.0);

    GradientStyle sixteen;
    std::mt19937 random(1024);
    for (int i = 0; i < 16; ++i) {
        sixteen.stops.push_back(
            {std::uniform_int_distribution<ColorValue>(0, 0xFFFFFF)(random), std::nullopt});
    }
    std::string letters;
    while (letters.size() < 1024) {
        letters += "Rapportez les crocs des loups. ";
    }
    letters.resize(1024);
    const std::string long_ = Written(sixteen, letters);
    const std::optional<TakenGradient> back = TakeGradientBack(long_);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->byteExact);
    EXPECT_EQ(back->gradient.stops.size(), 16u);
    EXPECT_EQ(Written(back->gradient, back->letters), long_);

    // Another opacity is kept for the writing again.
    std::string halfSeen;
    WriteGradientText(readme, "Orbe de givre", CodeStyle::MapEditor, "80",
                      [&halfSeen](std::string_view piece) { halfSeen.append(piece); });
    const std::optional<TakenGradient> seen = TakeGradientBack(halfSeen);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->byteExact);
    EXPECT_EQ(seen->alphaHex, "80");
}

TEST(GradientFit, OtherShapesComeAsCloseAsTheyCan)
{
    // Two letters to a color, hand-picked colors, and one code per letter of 40 colors at
    // random: the fewest stops that hold, and the largest difference told.
    const std::optional<TakenGradient> pairs =
        TakeGradientBack("|cFFFF0000ab|cFFFF8000cd|cFFFFFF00ef|r");
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs->letters, "abcdef");
    EXPECT_EQ(pairs->gradient.savings.lettersPerColor, 2);
    EXPECT_EQ(pairs->gradient.stops.size(), 2u);

    const std::optional<TakenGradient> picked =
        TakeGradientBack("|cFF00FF00V|r|cFFFF00FFe|r|cFF0000FFr|r|cFF00FF00t|r");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->gradient.stops.size(), 4u);
    EXPECT_LE(picked->largestDifference, kSameColor);

    std::mt19937 random(7);
    std::string noisy;
    for (int i = 0; i < 40; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "|cFF%06X",
                      std::uniform_int_distribution<unsigned>(0, 0xFFFFFF)(random));
        noisy += code;
        noisy += 'x';
    }
    const std::optional<TakenGradient> noise = TakeGradientBack(noisy);
    ASSERT_TRUE(noise);
    EXPECT_LE(noise->gradient.stops.size(), kMostStops);
    EXPECT_GT(noise->largestDifference, kSameColor);
    EXPECT_FALSE(noise->byteExact);
    // The difference told is the one the gradient found makes.
    EXPECT_NEAR(LargestDifference(noisy, Written(noise->gradient, noise->letters)),
                noise->largestDifference, 1e-9);

    EXPECT_FALSE(TakeGradientBack("sans code"));
    EXPECT_FALSE(TakeGradientBack("|cFFFF0000une seule couleur|r"));
}
