/*
 * Puts a color into French words by measuring it against a fixed table of named colors and taking
 * the closest. The spoken form runs that search and adds the exact hex digits. Nothing is kept
 * between calls.
 */
#include "color_names.h"

#include "hex_text.h"

#include <array>
#include <limits>

namespace tintomat {

namespace {

// Channels run from 0 to 255 in the order RRGGBB is written, the reverse of the bytes of a
// ColorValue.
struct NamedColor
{
    int red;
    int green;
    int blue;
    const char* name;
};

// Names a reader of French knows, spread over the colors a map's texts use.
constexpr std::array kNames = {
    NamedColor{0x00, 0x00, 0x00, "noir"},        NamedColor{0xFF, 0xFF, 0xFF, "blanc"},
    NamedColor{0x80, 0x80, 0x80, "gris"},        NamedColor{0xC0, 0xC0, 0xC0, "gris clair"},
    NamedColor{0x40, 0x40, 0x40, "gris foncé"},  NamedColor{0xFF, 0x00, 0x00, "rouge"},
    NamedColor{0xC0, 0x00, 0x00, "rouge moyen"}, NamedColor{0x80, 0x00, 0x00, "rouge foncé"},
    NamedColor{0x00, 0xFF, 0x00, "vert"},        NamedColor{0x00, 0xC0, 0x00, "vert moyen"},
    NamedColor{0x00, 0x80, 0x00, "vert foncé"},  NamedColor{0x00, 0x00, 0xFF, "bleu"},
    NamedColor{0x00, 0x00, 0xC0, "bleu moyen"},  NamedColor{0x00, 0x00, 0x80, "bleu foncé"},
    NamedColor{0xFF, 0xFF, 0x00, "jaune"},       NamedColor{0x80, 0x80, 0x00, "olive"},
    NamedColor{0x00, 0xFF, 0xFF, "cyan"},        NamedColor{0x00, 0x80, 0x80, "bleu canard"},
    NamedColor{0xFF, 0x00, 0xFF, "magenta"},     NamedColor{0x80, 0x00, 0x80, "violet"},
    NamedColor{0xFF, 0x80, 0x00, "orange"},      NamedColor{0xFF, 0xC0, 0xCB, "rose"},
    NamedColor{0x80, 0x40, 0x00, "marron"},      NamedColor{0x80, 0x80, 0xFF, "bleu lavande"},
    NamedColor{0x80, 0xFF, 0x80, "vert clair"},  NamedColor{0xFF, 0x80, 0x80, "rouge clair"},
    NamedColor{0x80, 0xC0, 0xFF, "bleu ciel"},   NamedColor{0xFF, 0xFF, 0x80, "jaune pâle"},
    NamedColor{0xFF, 0xD7, 0x00, "or"},          NamedColor{0x40, 0xE0, 0xD0, "turquoise"},
};

} // namespace

std::string FrenchColorName(ColorValue color)
{
    // Red sits in the lowest byte, so 0x00C00000 splits into 0, 0, 192 and is a blue.
    const int red = color & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = (color >> 16) & 0xFF;
    // Nearest by a distance that weighs the channels as the eye does, more for green.
    const NamedColor* nearest = &kNames[0];
    long best = std::numeric_limits<long>::max();
    for (const NamedColor& named : kNames) {
        const long dr = red - named.red;
        const long dg = green - named.green;
        const long db = blue - named.blue;
        // 0000D0 is 16 from "bleu moyen" in blue, giving 2 * 256 = 512, and 47 from "bleu", giving
        // 4418. The largest sum, 9 * 255 * 255 = 585225, fits a 32-bit long.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less, so on a tie the earlier entry stays: 606060 is 9216 from both "gris" and
        // "gris foncé" and is called "gris". Reordering the table can change names.
        if (distance < best) {
            best = distance;
            nearest = &named;
        }
    }
    return nearest->name;
}

std::string SpokenColor(ColorValue color)
{
    return FrenchColorName(color) + ", " + ColorToRgbHex(color);
}

} // namespace tintomat
