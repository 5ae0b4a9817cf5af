#include "gradient_fit.h"

#include "color_mixing.h"
#include "game_markup.h"
#include "strip_codes.h"
#include "utf8_characters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace tintomat {

namespace {

// One color code of the text and the characters it colors, blanks aside.
struct ReadCode
{
    ColorValue color;
    std::size_t characters = 0; // blanks aside
    std::size_t units = 0;      // blanks too
};

bool IsBlankCharacter(std::string_view character)
{
    return character == " " || character == "\t" || character == "\xC2\xA0";
}

struct ReadText
{
    std::vector<ReadCode> codes;
    bool blanks = false;     // the text has blanks
    bool codedBlank = false; // one of them has a code of its own
};

ReadText ReadCodes(std::string_view text)
{
    ReadText read;
    bool open = false;
    bool fresh = false; // a code was just read, nothing colored yet
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8CharacterLength(text, at);
        bool shown = true;
        if (text[at] == '|') {
            const Markup markup = MarkupAt(text, at);
            length = markup.length;
            shown = markup.kind != MarkupKind::Color && markup.kind != MarkupKind::Reset &&
                    markup.kind != MarkupKind::LineBreak;
            if (markup.kind == MarkupKind::Color) {
                read.codes.push_back({RgbHexToColor(text.substr(at + 4, 6)).value_or(0), 0});
                open = true;
                fresh = true;
            } else if (markup.kind == MarkupKind::Reset) {
                open = false;
            }
        }
        if (shown) {
            const bool blank = IsBlankCharacter(text.substr(at, length));
            read.blanks = read.blanks || blank;
            if (open && blank && fresh) {
                read.codedBlank = true;
            }
            if (open) {
                read.codes.back().characters += blank ? 0 : 1;
                ++read.codes.back().units;
            }
            fresh = false;
        }
        at += length;
    }
    return read;
}

double Distance(const Oklab& a, const Oklab& b)
{
    return std::hypot(a.lightness - b.lightness, a.a - b.a, a.b - b.b);
}

// The fewest stops through the codes' colors at `places` (0 to 1) that give every color back
// within `tolerance`, by extending each stretch between two stops as far as it holds.
std::vector<std::size_t> Breaks(const std::vector<ReadCode>& codes, const std::vector<Oklab>& seen,
                                const std::vector<double>& places, MixSpace space, double tolerance)
{
    const auto holds = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i < to; ++i) {
            const double t = (places[i] - places[from]) / (places[to] - places[from]);
            const ColorValue mixed = MixColors(codes[from].color, codes[to].color, t, space);
            if (Distance(ToOklab(mixed), seen[i]) > tolerance) {
                return false;
            }
        }
        return true;
    };
    std::vector<std::size_t> breaks{0};
    for (std::size_t from = 0; from + 1 < codes.size();) {
        std::size_t to = from + 1;
        while (to + 1 < codes.size() && holds(from, to + 1)) {
            ++to;
        }
        breaks.push_back(to);
        from = to;
    }
    return breaks;
}

using Point = std::array<double, 3>;

// A color as a point of the space it is mixed in, where a stretch of a gradient is a line.
Point InSpace(ColorValue color, MixSpace space)
{
    if (space == MixSpace::Oklab) {
        const Oklab c = ToOklab(color);
        return {c.lightness, c.a, c.b};
    }
    return {static_cast<double>(color & 0xFF), static_cast<double>((color >> 8) & 0xFF),
            static_cast<double>((color >> 16) & 0xFF)};
}

// The color of a point, or nothing when it lies outside what bytes hold.
std::optional<ColorValue> FromSpace(const Point& point, MixSpace space)
{
    if (space == MixSpace::Oklab) {
        const ColorValue color = FromOklab({point[0], point[1], point[2]});
        const Point back = InSpace(color, space);
        const double off = std::hypot(back[0] - point[0], back[1] - point[1], back[2] - point[2]);
        return off <= kSameColor / 2 ? std::optional<ColorValue>(color) : std::nullopt;
    }
    ColorValue color = 0;
    for (int c = 0; c < 3; ++c) {
        if (point[c] < -0.5 || point[c] > 255.5) {
            return std::nullopt;
        }
        color |= static_cast<ColorValue>(std::lround(std::clamp(point[c], 0.0, 255.0))) << (8 * c);
    }
    return color;
}

// Beyond this many codes the stops are looked for at the codes only: the search between them
// grows with the cube of their count.
constexpr std::size_t kMostCodesBetween = 160;

// The fewest stops that give every code's color back within `tolerance`: each stretch a line
// from a stop to the next, a stop at a code or, where two lines meet between two codes, at
// their meeting; found over all ways of cutting the codes into stretches.
std::optional<std::vector<GradientStop>> StopsBetween(const std::vector<ReadCode>& codes,
                                                      const std::vector<Oklab>& seen,
                                                      const std::vector<double>& places,
                                                      MixSpace space, double tolerance)
{
    const std::size_t n = codes.size();
    if (n > kMostCodesBetween) {
        return std::nullopt;
    }
    // Whether the codes from..to lie on the stretch between two colors at two places.
    const auto along = [&](ColorValue a, double ta, ColorValue b, double tb, std::size_t from,
                           std::size_t to) {
        for (std::size_t i = from; i <= to; ++i) {
            const double t = tb > ta ? (places[i] - ta) / (tb - ta) : 0.0;
            if (Distance(ToOklab(MixColors(a, b, t, space)), seen[i]) > tolerance) {
                return false;
            }
        }
        return true;
    };
    std::vector<std::vector<char>> holds(n, std::vector<char>(n, 0));
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a; b < n; ++b) {
            holds[a][b] = b <= a + 1 ||
                          along(codes[a].color, places[a], codes[b].color, places[b], a + 1, b - 1);
            if (!holds[a][b]) {
                break; // a longer stretch from a holds no better
            }
        }
    }
    const auto lineAt = [&](std::size_t a, std::size_t b, double t) {
        const Point pa = InSpace(codes[a].color, space);
        const Point pb = InSpace(codes[b].color, space);
        const double u = (t - places[a]) / (places[b] - places[a]);
        return Point{pa[0] + (pb[0] - pa[0]) * u, pa[1] + (pb[1] - pa[1]) * u,
                     pa[2] + (pb[2] - pa[2]) * u};
    };
    // Where the lines a..k and m..b meet, m = k + 1, between the places of k and m.
    const auto meeting = [&](std::size_t a, std::size_t k,
                             std::size_t b) -> std::optional<GradientStop> {
        const std::size_t m = k + 1;
        const Point o1 = lineAt(a, k, 0), s1 = lineAt(a, k, 1);
        const Point o2 = lineAt(m, b, 0), s2 = lineAt(m, b, 1);
        Point offset{};
        Point slope{};
        for (int c = 0; c < 3; ++c) {
            offset[c] = o1[c] - o2[c];
            slope[c] = (s1[c] - o1[c]) - (s2[c] - o2[c]);
        }
        const double square = slope[0] * slope[0] + slope[1] * slope[1] + slope[2] * slope[2];
        if (square <= 0) {
            return std::nullopt;
        }
        const double t = std::clamp(
            -(offset[0] * slope[0] + offset[1] * slope[1] + offset[2] * slope[2]) / square,
            places[k], places[m]);
        const Point p1 = lineAt(a, k, t);
        const Point p2 = lineAt(m, b, t);
        const std::optional<ColorValue> color =
            FromSpace({(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2}, space);
        // The lines meet where they come within the tolerance of each other.
        const std::optional<ColorValue> one = FromSpace(p1, space);
        const std::optional<ColorValue> two = FromSpace(p2, space);
        if (!color || !one || !two || Distance(ToOklab(*one), ToOklab(*two)) > tolerance) {
            return std::nullopt;
        }
        return GradientStop{*color, t * 100.0};
    };
    // Over the chains of stretches, each a line through its codes: two stretches in a row share
    // a stop at a code, or meet between their codes. best[s * n + e]: the stops before the end
    // of the stretch s..e, the fewest; how it was reached.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Way
    {
        std::size_t stops = kNone;
        std::size_t before = kNone;      // the stretch before, s * n + e
        std::optional<GradientStop> met; // where it met the one before, if not at a code
    };
    std::vector<Way> best(n * n);
    for (std::size_t e = 1; e < n && holds[0][e]; ++e) {
        best[e] = {1, kNone, std::nullopt};
    }
    for (std::size_t from = 0; from < n; ++from) {
        for (std::size_t e = from + 1; e < n && holds[from][e]; ++e) {
            const Way& way = best[from * n + e];
            if (way.stops == kNone) {
                continue;
            }
            // Sharing the code e.
            for (std::size_t next = e + 1; next < n && holds[e][next]; ++next) {
                Way& there = best[e * n + next];
                if (way.stops + 1 < there.stops) {
                    there = {way.stops + 1, from * n + e, std::nullopt};
                }
            }
            // Meeting between e and e + 1.
            for (std::size_t next = e + 2; next < n && holds[e + 1][next]; ++next) {
                Way& there = best[(e + 1) * n + next];
                if (way.stops + 1 >= there.stops) {
                    continue;
                }
                if (const std::optional<GradientStop> stop = meeting(from, e, next)) {
                    there = {way.stops + 1, from * n + e, stop};
                }
            }
        }
    }
    std::size_t end = kNone;
    for (std::size_t from = 0; from + 1 < n; ++from) {
        const std::size_t at = from * n + n - 1;
        if (best[at].stops != kNone && (end == kNone || best[at].stops < best[end].stops)) {
            end = at;
        }
    }
    if (end == kNone) {
        return std::nullopt;
    }
    // The last stretch carried on to the end of the gradient, where the program puts its stop.
    std::vector<GradientStop> stops;
    const std::size_t lastFrom = end / n;
    const std::optional<ColorValue> carried =
        places.back() < 1.0 ? FromSpace(lineAt(lastFrom, n - 1, 1.0), space) : std::nullopt;
    stops.push_back(carried ? GradientStop{*carried, 100.0}
                            : GradientStop{codes[n - 1].color, places[n - 1] * 100.0});
    for (std::size_t at = end; at != kNone; at = best[at].before) {
        const std::size_t from = at / n;
        if (best[at].met) {
            stops.push_back(*best[at].met);
        } else {
            stops.push_back({codes[from].color, places[from] * 100.0});
        }
    }
    std::reverse(stops.begin(), stops.end());
    return stops;
}

// The colors the found gradient gives the codes, against those read: the largest difference.
double LargestDifference(const GradientStyle& gradient, const std::vector<Oklab>& seen,
                         const std::vector<double>& places)
{
    const GradientSampler sampler(gradient);
    double largest = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        largest = std::max(largest, Distance(ToOklab(sampler.At(places[i])), seen[i]));
    }
    return largest;
}

} // namespace

std::optional<TakenGradient> TakeGradientBack(std::string_view text)
{
    ReadText read = ReadCodes(text);
    // A code that colors nothing is none: the next takes its place.
    std::erase_if(read.codes, [](const ReadCode& code) { return code.units == 0; });
    const bool bareBlanks = read.blanks && !read.codedBlank;
    const std::vector<ReadCode>& codes = read.codes;
    if (codes.size() < kFewestStops) {
        return std::nullopt;
    }
    std::vector<Oklab> seen;
    for (const ReadCode& code : codes) {
        seen.push_back(ToOklab(code.color));
    }
    // Letters sharing codes alike, but for the last group, were written so many to a color.
    const auto size = [bareBlanks](const ReadCode& code) {
        return bareBlanks ? code.characters : code.units;
    };
    const std::size_t group = size(codes.front());
    const bool grouped = group > 1 &&
                         std::all_of(codes.begin(), codes.end() - 1,
                                     [&](const ReadCode& code) { return size(code) == group; }) &&
                         size(codes.back()) <= group;

    std::optional<TakenGradient> best;
    for (const bool reachEnd : {false, true}) {
        const double steps =
            reachEnd ? static_cast<double>(codes.size() - 1) : static_cast<double>(codes.size());
        std::vector<double> places;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            places.push_back(static_cast<double>(i) / steps);
        }
        for (const MixSpace space : {MixSpace::Srgb, MixSpace::Oklab}) {
            // Stops between the codes, as the program places them; or at the codes
            // themselves, as close as the most stops come: the tolerance widens until they do.
            std::vector<std::vector<GradientStop>> tried;
            // The stretches are looked for closer than the colors must come back: their lines
            // are then true enough to meet where the gradient's stops were.
            for (double widened = kSameColor / 2; widened < 8 * kSameColor; widened *= 1.5) {
                auto between = StopsBetween(codes, seen, places, space, widened);
                if (!between) {
                    break;
                }
                const bool fits = between->size() <= kMostStops;
                tried.push_back(std::move(*between));
                if (fits) {
                    break;
                }
            }
            double tolerance = kSameColor / 2;
            std::vector<std::size_t> breaks = Breaks(codes, seen, places, space, tolerance);
            while (breaks.size() > kMostStops) {
                tolerance *= 1.5;
                breaks = Breaks(codes, seen, places, space, tolerance);
            }
            std::vector<GradientStop> atCodes;
            for (const std::size_t at : breaks) {
                atCodes.push_back({codes[at].color, places[at] * 100.0});
            }
            tried.push_back(std::move(atCodes));
            for (std::vector<GradientStop>& stops : tried) {
                if (stops.size() > kMostStops) {
                    continue;
                }
                TakenGradient taken;
                taken.codes = codes.size();
                taken.gradient.space = space;
                taken.gradient.reachEnd = reachEnd;
                if (grouped) {
                    taken.gradient.savings.lettersPerColor = static_cast<int>(group);
                }
                // Blanks without codes took no step of the gradient.
                taken.gradient.savings.bareBlanks = bareBlanks;
                taken.gradient.stops = std::move(stops);
                taken.largestDifference = LargestDifference(taken.gradient, seen, places);
                // What gives the colors back first, then the fewest stops; of those alike, the
                // one that ends where the program ends its stops and has the roundest places,
                // as a gradient made by hand has; then the closest.
                const auto rank = [](const TakenGradient& t) {
                    double roundness = 0;
                    for (const GradientStop& stop : t.gradient.stops) {
                        const double place = stop.position.value_or(0.0);
                        roundness += std::abs(place - std::round(place));
                    }
                    const bool endsAtTheEnd =
                        t.gradient.stops.back().position.value_or(100.0) >= 100.0 - 1e-9;
                    // Of those that cannot give the colors back, the closest.
                    const bool off = t.largestDifference > kSameColor;
                    return std::make_tuple(off ? 1 : 0, off ? t.largestDifference : 0.0,
                                           t.gradient.stops.size(), endsAtTheEnd ? 0 : 1,
                                           std::round(roundness * 1000) / 1000,
                                           t.largestDifference);
                };
                if (!best || rank(taken) < rank(*best)) {
                    best = std::move(taken);
                }
            }
        }
    }
    best->letters = StripColorCodes(text, CodeStyle::MapEditor);
    return best;
}

} // namespace tintomat
