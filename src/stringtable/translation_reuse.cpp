/*
 * Carries an old translation over to a new source text when the two sources differ only in
 * numbers, color codes and placeholder levels. ShapeOf splits a text into fixed words and
 * changeable parts; ReuseTranslation requires equal fixed words in both sources, then swaps each
 * old part found in the translation for its new value. ReuseKey gives out the fixed words alone,
 * so callers can find candidates by equality. Parts are views into the texts passed in, which must
 * outlive them.
 */
#include "translation_reuse.h"

#include <cctype>
#include <vector>

namespace tintomat {

namespace {

// The order is shared: the values become the digit of the mark in Shape::fixed and the index into
// the flags and words of ReviewOf.
enum class PartKind
{
    Number,
    Color,
    Level,
};

struct Part
{
    PartKind kind;
    std::string_view text;
};

// A text as the fixed words a translator writes, the parts no one writes taken out.
struct Shape
{
    std::string fixed; // every part replaced by a mark of its kind
    std::vector<Part> parts;
};

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The end of "<A0B3,DataA1>" at `at`, or `at`: four characters of an object, a comma, the
// field up to the closing bracket.
std::size_t PlaceholderEnd(std::string_view text, std::size_t at)
{
    // The comma must stand right behind the four characters, which are not checked themselves. A
    // second "<" before the closing bracket means the first one opened no placeholder.
    if (text[at] != '<' || at + 6 >= text.size() || text[at + 5] != ',') {
        return at;
    }
    const std::size_t close = text.find('>', at + 6);
    return close == std::string_view::npos ||
                   text.substr(at, close - at).find('<', 1) != std::string_view::npos
               ? at
               : close + 1;
}

// Color codes and placeholders are tried before plain digits; otherwise their digits would be
// taken as numbers. "12.5" gives two numbers, 12 and 5, around a fixed point.
Shape ShapeOf(std::string_view text)
{
    Shape shape;
    const auto take = [&shape](PartKind kind, std::string_view part) {
        shape.parts.push_back({kind, part});
        shape.fixed += '\x01';
        shape.fixed += static_cast<char>('0' + static_cast<int>(kind));
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '|' && at + 10 <= text.size() && (text[at + 1] == 'c' || text[at + 1] == 'C')) {
            bool hex = true;
            for (std::size_t i = at + 2; i < at + 10; ++i) {
                hex = hex && IsHex(text[i]);
            }
            if (hex) {
                take(PartKind::Color, text.substr(at, 10));
                at += 10;
                continue;
            }
        }
        // "<A0B3,DataA1>" keeps "<A0B3,DataA" and ">" as fixed text and yields the level "1", so
        // another object or field makes another shape.
        if (const std::size_t end = PlaceholderEnd(text, at); end != at) {
            // The object is the placeholder's own; the digits of its field are its level.
            shape.fixed += text.substr(at, 6);
            for (std::size_t i = at + 6; i < end;) {
                if (IsDigit(text[i])) {
                    std::size_t last = i;
                    while (last < end && IsDigit(text[last])) {
                        ++last;
                    }
                    take(PartKind::Level, text.substr(i, last - i));
                    i = last;
                } else {
                    shape.fixed += text[i++];
                }
            }
            at = end;
            continue;
        }
        if (IsDigit(c)) {
            std::size_t last = at;
            while (last < text.size() && IsDigit(text[last])) {
                ++last;
            }
            take(PartKind::Number, text.substr(at, last - at));
            at = last;
            continue;
        }
        shape.fixed += c;
        ++at;
    }
    return shape;
}

// Needs at least one flag set. ReuseTranslation ensures it: sources that differ with equal fixed
// words must differ in a part.
std::string ReviewOf(const bool (&changed)[3])
{
    static constexpr std::string_view kWords[3] = {"les nombres", "les codes de couleur",
                                                   "les niveaux de ce que le jeu remplace"};
    std::string said;
    for (std::size_t i = 0; i < 3; ++i) {
        if (changed[i]) {
            said += said.empty() ? "" : " et ";
            said += kWords[i];
        }
    }
    return "revue : seuls " + said + " ont changé";
}

} // namespace

std::string ReuseKey(std::string_view text)
{
    return ShapeOf(text).fixed;
}

std::optional<ReusedTranslation> ReuseTranslation(std::string_view oldSource,
                                                  std::string_view newSource,
                                                  std::string_view oldTranslation)
{
    const Shape was = ShapeOf(oldSource);
    const Shape is = ShapeOf(newSource);
    if (was.fixed != is.fixed || oldSource == newSource) {
        return std::nullopt;
    }
    bool changed[3] = {};
    // Every part left its mark in the fixed text, so equal fixed texts pair the parts by index.
    for (std::size_t i = 0; i < was.parts.size(); ++i) {
        if (was.parts[i].text != is.parts[i].text) {
            changed[static_cast<std::size_t>(was.parts[i].kind)] = true;
        }
    }
    const Shape translated = ShapeOf(oldTranslation);
    std::vector<bool> carried(was.parts.size(), false);
    ReusedTranslation reused;
    std::size_t at = 0;
    for (const Part& part : translated.parts) {
        // Works only because the part is a view into oldTranslation itself; a copy would make this
        // subtraction meaningless.
        const std::size_t begin =
            static_cast<std::size_t>(part.text.data() - oldTranslation.data());
        reused.text += oldTranslation.substr(at, begin - at);
        at = begin + part.text.size();
        // What the part becomes: the same for every place of the source it stands for.
        std::optional<std::string_view> becomes;
        // Parts match by kind and exact text, not by position, since a translation may reorder
        // them. With 50 becoming 75 and 5 unchanged, "5 s, 50 points" turns into "5 s, 75 points".
        for (std::size_t i = 0; i < was.parts.size(); ++i) {
            if (was.parts[i].kind != part.kind || was.parts[i].text != part.text) {
                continue;
            }
            // If "50 / 50" became "50 / 75", a 50 in the translation could mean either, so nothing
            // is reused.
            if (becomes && *becomes != is.parts[i].text) {
                return std::nullopt;
            }
            becomes = is.parts[i].text;
            carried[i] = true;
        }
        // A part the old source does not have is the translator's own and stays as it is.
        reused.text += becomes ? *becomes : part.text;
    }
    reused.text += oldTranslation.substr(at);
    // A changed value that the translation never showed, such as a number written out in words,
    // would otherwise be lost silently.
    for (std::size_t i = 0; i < was.parts.size(); ++i) {
        if (was.parts[i].text != is.parts[i].text && !carried[i]) {
            return std::nullopt;
        }
    }
    reused.review = ReviewOf(changed);
    return reused;
}

} // namespace tintomat
