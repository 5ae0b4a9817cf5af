#include "gradient_fit.h"

#include "color_mixing.h"
#include "game_markup.h"
#include "gradient_fit_exact.h"
#include "grapheme_clusters.h"
#include "strip_codes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>
#include <tuple>
#include <vector>

namespace tintomat {

namespace {

// One color code of the text and the units of the writer it colors: user-perceived characters.
struct ReadCode
{
    ColorValue color;
    std::size_t units = 0; // blanks too
    std::size_t drawn = 0; // those that draw something
};

struct ReadText
{
    std::vector<ReadCode> codes;
    std::string alpha;       // the opacity digits of the codes, when all have the same
    bool blanks = false;     // the text has blanks
    bool codedBlank = false; // one of them has a code of its own
    bool unclosed = false;   // a code opens while another stands open
};

// The codes of the text and what each colors, counted in the writer's units.
class CodeReader
{
public:
    ReadText Read(std::string_view text)
    {
        bool sameAlpha = true;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t pipe = text.find('|', at);
            if (pipe == std::string_view::npos) {
                shown_.append(text.substr(at));
                break;
            }
            shown_.append(text.substr(at, pipe - at));
            const Markup markup = MarkupAt(text, pipe);
            switch (markup.kind) {
            case MarkupKind::Color: {
                EndRun();
                read_.unclosed = read_.unclosed || open_;
                const std::string alpha(text.substr(pipe + 2, 2));
                sameAlpha = sameAlpha && (read_.codes.empty() || alpha == read_.alpha);
                if (read_.codes.empty()) {
                    read_.alpha = alpha;
                }
                read_.codes.push_back({RgbHexToColor(text.substr(pipe + 4, 6)).value_or(0)});
                open_ = true;
                fresh_ = true;
                break;
            }
            case MarkupKind::Reset:
                EndRun();
                open_ = false;
                break;
            case MarkupKind::LineBreak:
                EndRun();
                break;
            case MarkupKind::Pipe:
                // One pipe shown, which whatever combines with it joins.
                shown_ += '|';
                break;
            default:
                shown_.append(text.substr(pipe, markup.length));
                break;
            }
            at = pipe + markup.length;
        }
        EndRun();
        if (!sameAlpha) {
            read_.alpha.clear();
        }
        return std::move(read_);
    }

private:
    // The characters shown since the last markup, in the code that stands open.
    void EndRun()
    {
        if (shown_.empty()) {
            return;
        }
        std::size_t start = 0;
        clusters_.EachEnd(shown_, [&](std::size_t end) {
            const bool blank = DrawsNothing(std::string_view(shown_).substr(start, end - start));
            start = end;
            read_.blanks = read_.blanks || blank;
            if (!open_) {
                return;
            }
            read_.codedBlank = read_.codedBlank || (blank && fresh_);
            ++read_.codes.back().units;
            read_.codes.back().drawn += blank ? 0 : 1;
            fresh_ = false;
        });
        shown_.clear();
    }

    ReadText read_;
    std::string shown_;
    GraphemeClusters clusters_;
    bool open_ = false;
    bool fresh_ = false; // a code was just read, nothing colored yet
};

double Distance(const Oklab& a, const Oklab& b)
{
    return std::hypot(a.lightness - b.lightness, a.a - b.a, a.b - b.b);
}

// The fewest stops through the samples' colors at `places` (0 to 1) that give every color back
// within `tolerance`, by extending each stretch between two stops as far as it holds: by
// doubling its length, then halving the step, so that a long stretch is tried a few times
// rather than once per sample it holds.
std::vector<std::size_t> Breaks(const std::vector<ColorValue>& colors,
                                const std::vector<Oklab>& seen, const std::vector<double>& places,
                                MixSpace space, double tolerance)
{
    const auto holds = [&](std::size_t from, std::size_t to) {
        const Oklab& a = seen[from];
        const Oklab& b = seen[to];
        for (std::size_t i = from + 1; i < to; ++i) {
            const double t = (places[i] - places[from]) / (places[to] - places[from]);
            // As MixColors mixes, the ends' OKLab read once.
            const ColorValue mixed = space == MixSpace::Oklab
                                         ? FromOklab({a.lightness + (b.lightness - a.lightness) * t,
                                                      a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t})
                                         : MixColors(colors[from], colors[to], t, space);
            if (mixed != colors[i] && Distance(ToOklab(mixed), seen[i]) > tolerance) {
                return false;
            }
        }
        return true;
    };
    const std::size_t n = colors.size();
    std::vector<std::size_t> breaks{0};
    for (std::size_t from = 0; from + 1 < n;) {
        std::size_t holding = from + 1; // two samples always hold
        std::size_t failing = n;        // the first end known not to hold
        for (std::size_t step = 1; holding + step < n; step *= 2) {
            if (!holds(from, holding + step)) {
                failing = holding + step;
                break;
            }
            holding += step;
        }
        while (failing - holding > 1) {
            const std::size_t middle = holding + (failing - holding) / 2;
            (holds(from, middle) ? holding : failing) = middle;
        }
        breaks.push_back(holding);
        from = holding;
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
std::optional<std::vector<GradientStop>> StopsBetween(const std::vector<ColorValue>& codes,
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
            holds[a][b] =
                b <= a + 1 || along(codes[a], places[a], codes[b], places[b], a + 1, b - 1);
            if (!holds[a][b]) {
                break; // a longer stretch from a holds no better
            }
        }
    }
    const auto lineAt = [&](std::size_t a, std::size_t b, double t) {
        const Point pa = InSpace(codes[a], space);
        const Point pb = InSpace(codes[b], space);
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
                            : GradientStop{codes[n - 1], places[n - 1] * 100.0});
    for (std::size_t at = end; at != kNone; at = best[at].before) {
        const std::size_t from = at / n;
        if (best[at].met) {
            stops.push_back(*best[at].met);
        } else {
            stops.push_back({codes[from], places[from] * 100.0});
        }
    }
    std::reverse(stops.begin(), stops.end());
    return stops;
}

// The colors the found gradient gives the samples, against those read: the largest difference.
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

// One way the codes may have been written: with which savings, and so the color step each
// sample of a color stands at. Neighbours of one color share a code when any saving is made,
// so a code may hold several steps.
struct Reading
{
    GradientSavings savings;
    std::vector<ColorValue> colors;
    std::vector<std::size_t> steps; // the step of each color
    std::size_t count = 0;          // the steps of the gradient
};

std::vector<Reading> Readings(const ReadText& read)
{
    std::vector<Reading> readings;
    std::vector<bool> bares{false};
    if (read.blanks && !read.codedBlank) {
        bares.insert(bares.begin(), true); // blanks without codes took no step
    }
    for (const bool bare : bares) {
        std::vector<std::pair<ColorValue, std::size_t>> sized;
        for (const ReadCode& code : read.codes) {
            // A code that colors nothing is none: the next takes its place.
            const std::size_t size = bare ? code.drawn : code.units;
            if (size > 0) {
                sized.emplace_back(code.color, size);
            }
        }
        if (sized.size() < kFewestStops) {
            continue;
        }
        // Letters sharing codes alike, but for the last, were written so many to a color.
        std::size_t group = 0;
        for (std::size_t i = 0; i + 1 < sized.size(); ++i) {
            group = std::gcd(group, sized[i].second);
        }
        for (const std::size_t letters : {group, std::size_t{1}}) {
            if (letters == 0 || (letters == 1 && group == 1 && !readings.empty() &&
                                 readings.back().savings.bareBlanks == bare)) {
                continue;
            }
            Reading reading;
            reading.savings = {read.unclosed, bare, static_cast<int>(letters)};
            std::size_t unit = 0;
            for (const auto& [color, size] : sized) {
                const std::size_t first = std::max(unit / letters, reading.count);
                const std::size_t last = (unit + size - 1) / letters;
                for (std::size_t step = first; step <= last; ++step) {
                    reading.colors.push_back(color);
                    reading.steps.push_back(step);
                }
                reading.count = last + 1;
                unit += size;
            }
            readings.push_back(std::move(reading));
        }
    }
    return readings;
}

// The place from 0 to 1 of each step, as the writer places it.
std::vector<double> PlacesOf(const Reading& reading, bool reachEnd)
{
    const std::size_t count = reading.count;
    const double steps =
        reachEnd ? static_cast<double>(count > 1 ? count - 1 : 1) : static_cast<double>(count);
    std::vector<double> places;
    for (const std::size_t step : reading.steps) {
        places.push_back(static_cast<double>(step) / steps);
    }
    return places;
}

// How far the stops' places stand from whole percents, together.
double Roundness(const std::vector<GradientStop>& stops)
{
    double roundness = 0;
    for (const GradientStop& stop : stops) {
        const double place = stop.position.value_or(0.0);
        roundness += std::abs(place - std::round(place));
    }
    return std::round(roundness * 1000) / 1000;
}

// The same stops at the nearest whole percents.
std::vector<GradientStop> AtWholePercents(std::vector<GradientStop> stops)
{
    for (GradientStop& stop : stops) {
        stop.position = std::round(stop.position.value_or(0.0));
    }
    return stops;
}

// Whether the gradient gives every sample its color to the byte, as its sampler computes it.
bool GivesTheColors(const GradientStyle& gradient, const std::vector<ColorValue>& colors,
                    const std::vector<double>& places)
{
    const GradientSampler sampler(gradient);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (sampler.At(places[i]) != colors[i]) {
            return false;
        }
    }
    return true;
}

// What gives the colors back to the byte first, then within the tolerance; then the fewest
// stops; of those alike, the one that ends where the program ends its stops and has the
// roundest places, as a gradient made by hand has; then the closest.
auto Rank(const TakenGradient& t)
{
    const bool endsAtTheEnd = t.gradient.stops.back().position.value_or(100.0) >= 100.0 - 1e-9;
    // Of those that cannot give the colors back, the closest.
    const bool off = t.largestDifference > kSameColor;
    return std::make_tuple(t.byteExact ? 0 : 1, off ? 1 : 0, off ? t.largestDifference : 0.0,
                           t.gradient.stops.size(), endsAtTheEnd ? 0 : 1,
                           Roundness(t.gradient.stops), t.largestDifference);
}

// The stops within the tolerance, between the samples as the program places them or at the
// samples themselves, as close as the most stops come: the tolerance widens until they do.
std::vector<std::vector<GradientStop>> StopsWithin(const std::vector<ColorValue>& colors,
                                                   const std::vector<Oklab>& seen,
                                                   const std::vector<double>& places,
                                                   MixSpace space)
{
    std::vector<std::vector<GradientStop>> tried;
    // The stretches are looked for closer than the colors must come back: their lines are then
    // true enough to meet where the gradient's stops were.
    for (double widened = kSameColor / 2; widened < 8 * kSameColor; widened *= 1.5) {
        auto between = StopsBetween(colors, seen, places, space, widened);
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
    std::vector<std::size_t> breaks = Breaks(colors, seen, places, space, tolerance);
    while (breaks.size() > kMostStops) {
        tolerance *= 1.5;
        breaks = Breaks(colors, seen, places, space, tolerance);
    }
    std::vector<GradientStop> atSamples;
    for (const std::size_t at : breaks) {
        atSamples.push_back({colors[at], places[at] * 100.0});
    }
    tried.push_back(std::move(atSamples));
    return tried;
}

} // namespace

std::optional<TakenGradient> TakeGradientBack(std::string_view text)
{
    const ReadText read = CodeReader().Read(text);
    const std::vector<Reading> readings = Readings(read);
    if (readings.empty()) {
        return std::nullopt;
    }
    const std::string letters = StripColorCodes(text, CodeStyle::MapEditor);
    // Whether the letters written again with the gradient are the text, byte for byte.
    const auto remakes = [&](const GradientStyle& gradient) {
        if (read.alpha.empty()) {
            return false;
        }
        std::size_t at = 0;
        bool same = true;
        WriteGradientText(gradient, letters, CodeStyle::MapEditor, read.alpha,
                          [&](std::string_view piece) {
                              same = same && text.substr(at, piece.size()) == piece;
                              at += piece.size();
                          });
        return same && at == text.size();
    };
    std::size_t codes = 0;
    for (const ReadCode& code : read.codes) {
        codes += code.units > 0 ? 1 : 0;
    }
    std::optional<TakenGradient> best;
    const auto consider = [&](TakenGradient taken) {
        taken.codes = codes;
        taken.letters = letters;
        taken.alphaHex = read.alpha.empty() ? "FF" : read.alpha;
        if (!best || Rank(taken) < Rank(*best)) {
            best = std::move(taken);
        }
    };
    // Stops that make the text again, in sRGB, as the program's own gradients come back.
    for (const Reading& reading : readings) {
        for (const bool reachEnd : {false, true}) {
            GradientSamples samples{PlacesOf(reading, reachEnd), reading.colors};
            GradientStyle gradient{{}, MixSpace::Srgb, reachEnd, reading.savings};
            const bool twoColorSteps = !reachEnd && !reading.savings.Any();
            const auto exact =
                ExactSrgbStops(samples, twoColorSteps, [&](const std::vector<GradientStop>& stops) {
                    gradient.stops = stops;
                    return remakes(gradient);
                });
            if (exact) {
                TakenGradient taken;
                taken.gradient = gradient;
                taken.byteExact = true;
                consider(std::move(taken));
            }
        }
    }
    // Two stops to the byte are as few as can be; else the stops within the tolerance, some
    // of which may make the text again once their places are whole percents.
    if (best && best->gradient.stops.size() <= kFewestStops) {
        return best;
    }
    // The first reading, the savings the codes show, is the one the stops within the tolerance
    // are looked for with.
    for (const Reading& reading : std::span(readings).first(1)) {
        std::vector<Oklab> seen;
        for (const ColorValue color : reading.colors) {
            seen.push_back(ToOklab(color));
        }
        for (const bool reachEnd : {false, true}) {
            const std::vector<double> places = PlacesOf(reading, reachEnd);
            for (const MixSpace space : {MixSpace::Srgb, MixSpace::Oklab}) {
                for (std::vector<GradientStop>& stops :
                     StopsWithin(reading.colors, seen, places, space)) {
                    if (stops.size() > kMostStops) {
                        continue;
                    }
                    for (std::vector<GradientStop> tried : {AtWholePercents(stops), stops}) {
                        TakenGradient taken;
                        taken.gradient = {std::move(tried), space, reachEnd, reading.savings};
                        taken.byteExact = GivesTheColors(taken.gradient, reading.colors, places) &&
                                          remakes(taken.gradient);
                        taken.largestDifference =
                            taken.byteExact ? 0.0 : LargestDifference(taken.gradient, seen, places);
                        consider(std::move(taken));
                    }
                }
            }
        }
    }
    return best;
}

} // namespace tintomat
