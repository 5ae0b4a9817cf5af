/*
 * Turns a typed color name into a color and, for a name that has none, suggests close ones. One
 * list feeds both: the players' names, the same colors under English names, then the CSS names,
 * built anew at each call. A typed name and the listed names pass through the same folding before
 * they are compared, so spelling differences of case, blanks or accents drop out on both sides.
 * The exact lookup takes the first match, which makes the list's order part of the result, while
 * the suggestions rank by edit distance.
 */
#include "named_colors.h"

#include "player_colors.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tintomat {

namespace {

// The players' colors in English, as the game's English edition names them, by number.
constexpr std::array<std::string_view, 24> kEnglishPlayerNames = {
    "red",   "blue",       "teal",       "purple",   "yellow", "orange", "green",     "pink",
    "gray",  "light blue", "dark green", "brown",    "maroon", "navy",   "turquoise", "violet",
    "wheat", "peach",      "mint",       "lavender", "coal",   "snow",   "emerald",   "peanut"};

struct CssColor
{
    std::string_view name;
    // Red in the high byte, as CSS writes it: tomato's 0xFF6347 is red 255, green 99, blue 71. It
    // goes through FromRgb before it is used as a ColorValue.
    unsigned rgb;
};

// The CSS color names (CSS Color Module Level 4, the same as SVG's), with their values.
constexpr CssColor kCssColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// The name as it is compared: small letters, accents of French letters taken off, blanks,
// hyphens and underscores left out.
std::string Folded(std::string_view name)
{
    // The letters are strings, as an accented letter takes more than one byte in UTF-8. Capitals
    // need entries of their own, because std::tolower below sees a single byte and cannot lower
    // them.
    static constexpr std::pair<std::string_view, char> kAccents[] = {
        {"à", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"ç", 'c'}, {"é", 'e'}, {"è", 'e'}, {"ê", 'e'},
        {"ë", 'e'}, {"î", 'i'}, {"ï", 'i'}, {"ô", 'o'}, {"ö", 'o'}, {"ù", 'u'}, {"û", 'u'},
        {"ü", 'u'}, {"É", 'e'}, {"È", 'e'}, {"Ê", 'e'}, {"À", 'a'}, {"Ç", 'c'}};
    std::string folded;
    for (std::size_t at = 0; at < name.size();) {
        const char c = name[at];
        if (c == ' ' || c == '-' || c == '_') {
            ++at;
            continue;
        }
        bool accent = false;
        for (const auto& [letter, plain] : kAccents) {
            if (name.substr(at).starts_with(letter)) {
                folded += plain;
                // Steps over the whole letter, so that its second byte is not read as a character
                // of its own.
                at += letter.size();
                accent = true;
                break;
            }
        }
        if (!accent) {
            // The cast matters: std::tolower is undefined for a negative value, which a byte from
            // 0x80 up gives where char is signed.
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            ++at;
        }
    }
    return folded;
}

// The edit distance of two strings: the fewest bytes inserted, removed or replaced to turn one
// into the other. A single row of the usual table is kept and overwritten for each byte of `a`;
// "gld" against "gold" gives 1, the missing "o".
std::size_t Distance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        // Row zero: making the first j bytes of `b` out of nothing takes j insertions.
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs it as its diagonal. In
            // the minimum below, row[j] is still the previous row's value, while row[j - 1] is
            // already this row's.
            const std::size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

// The names are views, not copies, so they hold only as long as the text they point to.
std::vector<NamedColor> KnownColorNames()
{
    std::vector<NamedColor> known;
    const auto players = PlayerColors();
    for (const PlayerColor& player : players) {
        known.push_back({player.name, player.color});
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Paired by place alone: the English names must stand in the order of PlayerColors(),
        // which may not hold more entries than that array.
        known.push_back({kEnglishPlayerNames[i], players[i].color});
    }
    for (const CssColor& css : kCssColors) {
        known.push_back({css.name, FromRgb(css.rgb)});
    }
    return known;
}

// The first match wins, so "red" gives the player's color and not the CSS one further down. A
// change to the order of KnownColorNames changes such answers.
std::optional<ColorValue> ColorNamed(std::string_view name)
{
    const std::string wanted = Folded(name);
    // A name of nothing but blanks, hyphens and underscores folds to nothing and has no color.
    if (wanted.empty()) {
        return std::nullopt;
    }
    for (const NamedColor& known : KnownColorNames()) {
        if (Folded(known.name) == wanted) {
            return known.color;
        }
    }
    return std::nullopt;
}

std::vector<std::string> NearestColorNames(std::string_view name, std::size_t most)
{
    const std::string wanted = Folded(name);
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const NamedColor& known : KnownColorNames()) {
        const std::size_t distance = Distance(Folded(known.name), wanted);
        // Two edits are allowed for short names, and a third of the folded length from nine bytes
        // on: 3 for nine, 4 for twelve. The limit follows the typed name, not the known one.
        if (distance <= std::max<std::size_t>(2, wanted.size() / 3)) {
            near.emplace_back(distance, std::string(known.name));
        }
    }
    // Stable, so that names equally far away keep the list's order, players' first.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (const auto& [distance, known] : near) {
        if (names.size() == most) {
            break;
        }
        // A name such as "red" is listed for a player and for CSS, but is suggested once. Names
        // are compared as spelled here, so "light blue" and "lightblue" can both appear.
        if (std::find(names.begin(), names.end(), known) == names.end()) {
            names.push_back(known);
        }
    }
    return names;
}

} // namespace tintomat
