#include "gradient_text.h"

#include "color_mixing.h"
#include "game_markup.h"
#include "grapheme_clusters.h"
#include "hex_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace tintomat {

namespace {

using Channels = std::array<int, 3>;

// The channels come back out of the hex text, red from its first pair.
Channels SplitChannels(ColorValue color)
{
    const std::string rgb = ColorToRgbHex(color);
    return {HexDigitsValue(rgb.substr(0, 2)), HexDigitsValue(rgb.substr(2, 2)),
            HexDigitsValue(rgb.substr(4, 2))};
}

void AppendChannel(std::string& out, double running)
{
    // The default rounding mode rounds half to even. The running value cannot leave 0..255 by
    // more than rounding noise; the clamp keeps two digits whatever happens.
    double rounded = std::nearbyint(running);
    rounded = rounded < 0.0 ? 0.0 : (rounded > 255.0 ? 255.0 : rounded);
    AppendHexByte(out, static_cast<unsigned>(rounded));
}

// A piece of the text: either one visible character that gets a code and a color step of its
// own, or something the game reads as markup, which passes through as it stands.
struct Unit
{
    std::string_view bytes;
    bool colored;
};

// The length of the game's escape that starts at `at`, or 0: "|n" (a line break, no color),
// "|r" and a complete "|c" + eight hex digits (markup the user typed), each in either case, and
// "||" (one visible pipe).
std::size_t EscapeLength(std::string_view text, std::size_t at)
{
    if (text[at] != '|') {
        return 0;
    }
    const Markup markup = MarkupAt(text, at);
    const bool shown =
        markup.kind == MarkupKind::MalformedColor || markup.kind == MarkupKind::LonePipe;
    return shown ? 0 : markup.length;
}

// Hands out the units of a text, in the order of the text, to `visit`.
class Units
{
public:
    Units(std::string_view text, CodeStyle style, const std::function<void(const Unit&)>& visit)
        : text_(text), mapEditor_(style == CodeStyle::MapEditor), visit_(visit)
    {
    }

    void Visit()
    {
        if (!mapEditor_) {
            Clusters(0, text_.size(), false);
            return;
        }
        std::size_t runStart = 0;
        bool runAfterPipe = false;
        for (std::size_t at = 0; at < text_.size();) {
            const std::size_t escape = EscapeLength(text_, at);
            if (escape == 0) {
                ++at;
                continue;
            }
            if (at > runStart) {
                Clusters(runStart, at, runAfterPipe);
            }
            if (text_[at + 1] == '|') {
                // One visible pipe: its second half begins the next run, so that what combines
                // with it stays in its code.
                runStart = at + 1;
                runAfterPipe = true;
            } else {
                visit_({text_.substr(at, escape), false});
                runStart = at + escape;
                runAfterPipe = false;
            }
            at += escape;
        }
        if (text_.size() > runStart) {
            Clusters(runStart, text_.size(), runAfterPipe);
        }
    }

private:
    // The characters of text[from, to). With `afterPipe`, the pipe in front of `from` is the
    // first half of "||" and shares the code of the first character, which is the second pipe
    // with whatever combines with it.
    void Clusters(std::size_t from, std::size_t to, bool afterPipe)
    {
        std::size_t unitStart = afterPipe ? from - 1 : from;
        clusters_.EachEnd(text_.substr(from, to - from), [&](std::size_t relativeEnd) {
            const std::size_t end = from + relativeEnd;
            // Only the second half of "||" may end a code: any other pipe at a unit's end,
            // alone or behind a prefix such as U+0600 that ICU joins with it, would make "||"
            // with the closing marker.
            const bool endsInLonePipe =
                mapEditor_ && text_[end - 1] == '|' && !(afterPipe && end == from + 1);
            if (endsInLonePipe) {
                // It shares the code of the character behind it, and stays out of any code at
                // the very end.
                if (end == text_.size()) {
                    visit_({text_.substr(unitStart, end - unitStart), false});
                    unitStart = end;
                }
                return;
            }
            visit_({text_.substr(unitStart, end - unitStart), true});
            unitStart = end;
        });
    }

    std::string_view text_;
    bool mapEditor_;
    const std::function<void(const Unit&)>& visit_;
    GraphemeClusters clusters_;
};

} // namespace

namespace {

// Writes the units of a text, each colored one in the code of the next color `nextColor` gives
// (its six digits RRGGBB), in pieces to `put`.
void WriteUnits(std::string_view text, CodeStyle style, std::string_view alphaHex,
                const std::function<void(std::string&)>& nextColor,
                const std::function<void(std::string_view)>& put)
{
    const bool mapEditor = style == CodeStyle::MapEditor;
    constexpr std::size_t kPiece = 64 << 10;
    std::string out;
    out.reserve(kPiece + 64);
    const auto write = [&](const Unit& unit) {
        if (!unit.colored) {
            out.append(unit.bytes);
        } else {
            out.append(mapEditor ? "|c" : "[Color=#");
            if (mapEditor) {
                out.append(alphaHex);
            }
            nextColor(out);
            if (!mapEditor) {
                out += ']';
            }
            out.append(unit.bytes);
            out.append(mapEditor ? "|r" : "[/color]");
        }
        if (out.size() >= kPiece) {
            put(out);
            out.clear();
        }
    };
    Units(text, style, write).Visit();
    if (!out.empty()) {
        put(out);
    }
}

std::size_t CountColoredUnits(std::string_view text, CodeStyle style)
{
    std::size_t count = 0;
    Units(text, style, [&count](const Unit& unit) { count += unit.colored ? 1 : 0; }).Visit();
    return count;
}

} // namespace

void WriteGradientText(ColorValue start, ColorValue end, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put)
{
    // Two passes over the units, counted and then written, so that none of them is held.
    const std::size_t count = CountColoredUnits(text, style);
    const Channels from = SplitChannels(start);
    const Channels to = SplitChannels(end);
    std::array<double, 3> step{};
    std::array<double, 3> running{};
    for (std::size_t c = 0; c < 3; ++c) {
        step[c] =
            count == 0 ? 0.0 : static_cast<double>(to[c] - from[c]) / static_cast<double>(count);
        running[c] = from[c];
    }
    const auto nextColor = [&](std::string& out) {
        for (double value : running) {
            AppendChannel(out, value);
        }
        // Carried by addition from one character to the next, never recomputed from the
        // index: the rounding of the sum decides ties such as 0.5000000000000001.
        for (std::size_t c = 0; c < 3; ++c) {
            running[c] += step[c];
        }
    };
    WriteUnits(text, style, alphaHex, nextColor, put);
}

namespace {

// The place from 0 to 1 of the colored unit `index` among `count`.
double Place(const GradientStyle& gradient, std::size_t index, std::size_t count)
{
    const double steps = gradient.reachEnd ? static_cast<double>(count > 1 ? count - 1 : 1)
                                           : static_cast<double>(count);
    return steps > 0 ? static_cast<double>(index) / steps : 0.0;
}

bool IsReset(std::string_view unit)
{
    return unit.size() == 2 && unit[0] == '|' && (unit[1] == 'r' || unit[1] == 'R');
}

bool IsTypedCode(std::string_view unit)
{
    return unit.size() == 10 && unit[0] == '|' && (unit[1] == 'c' || unit[1] == 'C');
}

// The map editor's gradient written with savings: the colored units are those that draw
// something (all of them without bare blanks), grouped by the letters per color, each group
// one color step; a code opens only where the color changes, and closes only where it must.
void WriteSavingGradient(const GradientStyle& gradient, std::string_view text,
                         std::string_view alphaHex,
                         const std::function<void(std::string_view)>& put)
{
    const GradientSavings& savings = gradient.savings;
    const auto colored = [&](const Unit& unit) {
        return unit.colored && !(savings.bareBlanks && DrawsNothing(unit.bytes));
    };
    std::size_t units = 0;
    Units(text, CodeStyle::MapEditor, [&](const Unit& unit) {
        units += colored(unit) ? 1 : 0;
    }).Visit();
    const std::size_t perColor = static_cast<std::size_t>(std::max(savings.lettersPerColor, 1));
    const std::size_t groups = (units + perColor - 1) / perColor;

    constexpr std::size_t kPiece = 64 << 10;
    std::string out;
    out.reserve(kPiece + 64);
    const GradientSampler sampler(gradient);
    std::size_t index = 0;
    bool open = false;     // a code of ours stands open
    std::string openColor; // its digits RRGGBB
    const auto close = [&] {
        if (open) {
            out.append("|r");
            open = false;
        }
    };
    Units(text, CodeStyle::MapEditor, [&](const Unit& unit) {
        if (colored(unit)) {
            const std::string color =
                ColorToRgbHex(sampler.At(Place(gradient, index / perColor, groups)));
            ++index;
            if (!(open && color == openColor)) {
                if (!savings.noClosing) {
                    close();
                }
                out.append("|c").append(alphaHex).append(color);
                open = true;
                openColor = color;
            }
            out.append(unit.bytes);
        } else {
            // What draws nothing may stand inside a code; the game's own markup too, when
            // nothing need close before it. A reset or a code typed in the text ends ours.
            // A lone pipe at the text's end would pair with a closing behind it.
            if ((!savings.noClosing && !DrawsNothing(unit.bytes)) || unit.bytes.back() == '|') {
                close();
            }
            out.append(unit.bytes);
            if (IsReset(unit.bytes) || IsTypedCode(unit.bytes)) {
                open = false;
            }
        }
        if (out.size() >= kPiece) {
            put(out);
            out.clear();
        }
    }).Visit();
    close();
    if (!out.empty()) {
        put(out);
    }
}

} // namespace

bool DrawsNothing(std::string_view unit)
{
    static constexpr std::string_view kBlanks[] = {
        " ",           "\t",           "\r\n",         "\r",           "\n",
        "\xC2\xA0",    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x89", "\xE2\x80\xAF",
        "\xE3\x80\x80"};
    return std::find(std::begin(kBlanks), std::end(kBlanks), unit) != std::end(kBlanks);
}

void WriteGradientText(const GradientStyle& gradient, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put)
{
    const std::vector<double> positions = StopPositions(gradient.stops);
    const bool twoStops =
        gradient.stops.size() == 2 && positions.front() == 0.0 && positions.back() == 100.0;
    const bool saving = style == CodeStyle::MapEditor && gradient.savings.Any();
    if (twoStops && gradient.space == MixSpace::Srgb && !gradient.reachEnd && !saving) {
        // The window's gradient button, byte for byte.
        WriteGradientText(gradient.stops.front().color, gradient.stops.back().color, text, style,
                          alphaHex, put);
        return;
    }
    if (saving) {
        WriteSavingGradient(gradient, text, alphaHex, put);
        return;
    }
    const std::size_t count = CountColoredUnits(text, style);
    const GradientSampler sampler(gradient);
    std::size_t index = 0;
    const auto nextColor = [&](std::string& out) {
        out.append(ColorToRgbHex(sampler.At(Place(gradient, index, count))));
        ++index;
    };
    WriteUnits(text, style, alphaHex, nextColor, put);
}

std::optional<GradientSavings> SavingsWithin(const GradientStyle& gradient, std::string_view text,
                                             std::string_view alphaHex, std::size_t besideBytes,
                                             std::size_t budget)
{
    const auto size = [&](const GradientSavings& savings) {
        GradientStyle tried = gradient;
        tried.savings = savings;
        std::size_t bytes = besideBytes;
        WriteGradientText(tried, text, CodeStyle::MapEditor, alphaHex,
                          [&bytes](std::string_view piece) { bytes += piece.size(); });
        return bytes;
    };
    const GradientSavings none{};
    const GradientSavings tries[] = {none, {true, false, 1}, {true, true, 1}};
    for (const GradientSavings& savings : tries) {
        if (size(savings) <= budget) {
            return savings;
        }
    }
    // More letters per color save more; the smallest that fits.
    const std::size_t units =
        std::max<std::size_t>(CountColoredUnits(text, CodeStyle::MapEditor), 1);
    std::size_t low = 2;
    std::size_t high = units;
    if (size({true, true, static_cast<int>(std::min<std::size_t>(high, 1 << 30))}) > budget) {
        return std::nullopt;
    }
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (size({true, true, static_cast<int>(middle)}) <= budget) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return GradientSavings{true, true, static_cast<int>(low)};
}

std::string BuildGradientText(ColorValue start, ColorValue end, std::string_view text,
                              CodeStyle style, std::string_view alphaHex)
{
    std::string result;
    WriteGradientText(start, end, text, style, alphaHex,
                      [&result](std::string_view piece) { result.append(piece); });
    return result;
}

} // namespace tintomat
