#include "gradient_fit_exact.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_set>

namespace tintomat {

namespace {

constexpr int kChannels = 3;
using Channels = std::array<int, kChannels>;
// The bytes a stop's channel may have, each channel apart: in sRGB a channel mixes alone.
using ChannelValues = std::array<std::bitset<256>, kChannels>;

Channels ChannelsOf(ColorValue color)
{
    return {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
            static_cast<int>((color >> 16) & 0xFF)};
}

ColorValue ColorOf(const Channels& channels)
{
    return static_cast<ColorValue>(channels[0] | (channels[1] << 8) | (channels[2] << 16));
}

// A channel rounded as the mixing rounds it: half to even, then clipped.
int Rounded(double value)
{
    return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

// A place where a stop may stand, in percent, and how round it is: a whole percent, or the
// place of evenly spread stops as the spreading computes it.
struct StopPlace
{
    double percent;
    int roundness;
};

std::vector<StopPlace> StopPlaces()
{
    std::vector<StopPlace> places;
    for (int percent = 0; percent <= 100; ++percent) {
        places.push_back({static_cast<double>(percent), 0});
    }
    // As StopPositions spreads the stops between 0 and 100 whose places are not given.
    for (std::size_t gaps = 2; gaps < kMostStops; ++gaps) {
        for (std::size_t k = 1; k < gaps; ++k) {
            const double spread =
                0.0 + (100.0 - 0.0) * static_cast<double>(k) / static_cast<double>(gaps);
            places.push_back({spread, 1});
        }
    }
    std::sort(places.begin(), places.end(), [](const StopPlace& a, const StopPlace& b) {
        return std::tie(a.percent, a.roundness) < std::tie(b.percent, b.roundness);
    });
    places.erase(
        std::unique(places.begin(), places.end(),
                    [](const StopPlace& a, const StopPlace& b) { return a.percent == b.percent; }),
        places.end());
    return places;
}

// The work one search may do, in samples looked at, per sample and at least: a text the program
// made needs a few passes over its samples; one that is no gradient fails within its first
// stretches, or has its search cut short there.
constexpr long kWorkPerSample = 100;
constexpr long kLeastWork = 1'000'000;
// The stops reached with as many stops that are carried on: the farthest.
constexpr std::size_t kMostReached = 12;

class ExactSearch
{
public:
    ExactSearch(const GradientSamples& samples, bool twoColorSteps)
        : places_(StopPlaces()), twoColorSteps_(twoColorSteps),
          mostWork_(std::max(kLeastWork, kWorkPerSample * static_cast<long>(samples.colors.size())))
    {
        for (std::size_t i = 0; i < samples.places.size(); ++i) {
            // As the sampler reads a place.
            percent_.push_back(std::clamp(samples.places[i], 0.0, 1.0) * 100.0);
            channels_.push_back(ChannelsOf(samples.colors[i]));
        }
    }

    std::optional<std::vector<GradientStop>>
    Run(const std::function<bool(const std::vector<GradientStop>&)>& accept)
    {
        const std::size_t n = percent_.size();
        if (n < 2 || percent_.front() != 0.0) {
            return std::nullopt;
        }
        // The first stop: at 0, the first sample's color.
        levels_.assign(1, std::vector<Reached>(places_.size()));
        levels_[0][0].any = true;
        for (int c = 0; c < kChannels; ++c) {
            levels_[0][0].values[c].set(static_cast<std::size_t>(channels_[0][c]));
        }
        for (std::size_t level = 1; level < kMostStops && work_ < mostWork_; ++level) {
            levels_.emplace_back(places_.size());
            for (std::size_t from : Carried(levels_[level - 1])) {
                Scan(from, levels_[level - 1][from].values, levels_[level]);
            }
            if (std::optional<std::vector<GradientStop>> stops = Ended(level, accept)) {
                return stops;
            }
        }
        return std::nullopt;
    }

private:
    struct Reached
    {
        ChannelValues values;
        std::vector<std::size_t> from; // the places of the stops before it
        bool any = false;
    };

    // The stops of a level carried on to the next: those that reach farthest.
    std::vector<std::size_t> Carried(const std::vector<Reached>& level) const
    {
        std::vector<std::size_t> carried;
        for (std::size_t at = level.size(); at-- > 0 && carried.size() < kMostReached;) {
            if (level[at].any) {
                carried.push_back(at);
            }
        }
        return carried;
    }

    // The first sample after a place: the first that the stretch from a stop there colors.
    std::size_t FirstAfter(double percent) const
    {
        return static_cast<std::size_t>(
            std::upper_bound(percent_.begin(), percent_.end(), percent) - percent_.begin());
    }

    // From a stop at places_[from], of any of `values`, the stops further on that give every
    // sample between them its color: each channel's line from the stop goes through every
    // sample's byte, half a unit either side, which bounds its slope; the bounds only close
    // in as samples come, so one pass over them serves every place further on.
    void Scan(std::size_t from, const ChannelValues& values, std::vector<Reached>& next)
    {
        struct Line
        {
            int start;
            double low = -std::numeric_limits<double>::infinity();
            double high = std::numeric_limits<double>::infinity();
        };
        std::array<std::vector<Line>, kChannels> lines;
        for (int c = 0; c < kChannels; ++c) {
            for (std::size_t x = 0; x < 256; ++x) {
                if (values[c].test(x)) {
                    lines[c].push_back({static_cast<int>(x)});
                }
            }
        }
        const double p = places_[from].percent;
        std::size_t i = FirstAfter(p);
        for (std::size_t to = from + 1; to < places_.size(); ++to) {
            const double q = places_[to].percent;
            for (; i < percent_.size() && percent_[i] <= q; ++i) {
                const double d = percent_[i] - p;
                for (int c = 0; c < kChannels; ++c) {
                    const int v = channels_[i][c];
                    work_ += static_cast<long>(lines[c].size());
                    for (Line& line : lines[c]) {
                        line.low = std::max(line.low, (v - 0.5 - line.start) / d);
                        line.high = std::min(line.high, (v + 0.5 - line.start) / d);
                    }
                    std::erase_if(lines[c],
                                  [](const Line& line) { return line.low > line.high + 1e-12; });
                    if (lines[c].empty()) {
                        return;
                    }
                }
            }
            ChannelValues reached;
            bool all = true;
            for (int c = 0; c < kChannels && all; ++c) {
                // The bytes each line reaches at q, together: how many begin and end at each.
                std::array<int, 257> starting{};
                std::size_t lowest = 256;
                std::size_t highest = 0;
                for (const Line& line : lines[c]) {
                    const double low = std::ceil(line.start + line.low * (q - p) - 1e-9);
                    const double high = std::floor(line.start + line.high * (q - p) + 1e-9);
                    if (low <= high && high >= 0.0 && low <= 255.0) {
                        const auto first = static_cast<std::size_t>(std::max(low, 0.0));
                        const auto last = static_cast<std::size_t>(std::min(high, 255.0));
                        ++starting[first];
                        --starting[last + 1];
                        lowest = std::min(lowest, first);
                        highest = std::max(highest, last);
                    }
                }
                work_ += static_cast<long>(lines[c].size());
                int covering = 0;
                for (std::size_t y = lowest; y <= highest; ++y) {
                    covering += starting[y];
                    reached[c][y] = covering > 0;
                }
                all = reached[c].any();
            }
            if (all) {
                Reached& there = next[to];
                for (int c = 0; c < kChannels; ++c) {
                    there.values[c] |= reached[c];
                }
                there.from.push_back(from);
                there.any = true;
            }
            if (work_ >= mostWork_) {
                return;
            }
        }
    }

    // Whether the channel's stretch from x at places_[from] to y at places_[to] gives each
    // sample between them its byte, computed as the sampler computes it.
    bool Exact(std::size_t from, int x, std::size_t to, int y, int c)
    {
        const double p = places_[from].percent;
        const double q = places_[to].percent;
        if (twoColorSteps_ && from == 0 && q == 100.0 && levelOfTwo_) {
            return ExactByAddition(x, y, c);
        }
        const double span = q - p;
        std::size_t i = FirstAfter(p);
        for (; i < percent_.size() && percent_[i] <= q; ++i) {
            ++work_;
            const double local = span > 0.0 ? (percent_[i] - p) / span : 1.0;
            if (Rounded(x + (y - x) * local) != channels_[i][c]) {
                return false;
            }
        }
        return true;
    }

    // The bytes a channel's stretch may start from at places_[from] to end at y at places_[to]
    // and give each sample between them its byte: each sample bounds the start, half a unit
    // either side of its byte, the more tightly the nearer it stands.
    std::pair<int, int> StartsBefore(std::size_t from, std::size_t to, int y, int c)
    {
        const double p = places_[from].percent;
        const double q = places_[to].percent;
        double low = 0.0;
        double high = 255.0;
        for (std::size_t i = FirstAfter(p); i < percent_.size() && percent_[i] <= q; ++i) {
            ++work_;
            const double local = (percent_[i] - p) / (q - p);
            if (local >= 1.0) {
                continue;
            }
            const int v = channels_[i][c];
            low = std::max(low, (v - 0.5 - y * local) / (1.0 - local));
            high = std::min(high, (v + 0.5 - y * local) / (1.0 - local));
            if (low > high + 1e-9) {
                return {1, 0};
            }
        }
        return {static_cast<int>(std::ceil(low - 1e-9)), static_cast<int>(std::floor(high + 1e-9))};
    }

    // The window's two-color form carries each channel by addition from one character to
    // the next, which decides ties its own way.
    bool ExactByAddition(int x, int y, int c)
    {
        const double step = static_cast<double>(y - x) / static_cast<double>(percent_.size());
        double running = x;
        for (const Channels& sample : channels_) {
            ++work_;
            if (Rounded(running) != sample[c]) {
                return false;
            }
            running += step;
        }
        return true;
    }

    // The stops of `level` that end the gradient: each way back from them to the first stop,
    // handed to `accept`.
    std::optional<std::vector<GradientStop>>
    Ended(std::size_t level, const std::function<bool(const std::vector<GradientStop>&)>& accept)
    {
        std::vector<std::size_t> ends;
        for (std::size_t at = places_.size(); at-- > 0;) {
            if (places_[at].percent >= percent_.back() && levels_[level][at].any) {
                ends.push_back(at);
            }
        }
        // The program's last stop stands at 100 %; of the others, the roundest.
        std::stable_sort(ends.begin(), ends.end(), [&](std::size_t a, std::size_t b) {
            return places_[a].roundness < places_[b].roundness;
        });
        levelOfTwo_ = level == 1;
        for (const std::size_t end : ends) {
            const ChannelValues& values = levels_[level][end].values;
            std::array<std::vector<int>, kChannels> choices;
            for (int c = 0; c < kChannels; ++c) {
                for (std::size_t y = 0; y < 256; ++y) {
                    if (values[c].test(y)) {
                        choices[c].push_back(static_cast<int>(y));
                    }
                }
            }
            std::optional<std::vector<GradientStop>> found;
            EachColor(choices, [&](const Channels& y) {
                ++work_;
                std::vector<GradientStop> stops{{ColorOf(y), places_[end].percent}};
                if (Back(level, end, y, stops)) {
                    std::reverse(stops.begin(), stops.end());
                    if (accept(stops)) {
                        found = std::move(stops);
                    }
                }
                return found.has_value() || work_ >= mostWork_;
            });
            if (found || work_ >= mostWork_) {
                return found;
            }
        }
        return std::nullopt;
    }

    // Each color of one choice per channel, until `take` says to stop.
    static bool EachColor(const std::array<std::vector<int>, kChannels>& choices,
                          const std::function<bool(const Channels&)>& take)
    {
        for (const int r : choices[0]) {
            for (const int g : choices[1]) {
                for (const int b : choices[2]) {
                    if (take({r, g, b})) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // A way back from the stop of color y at places_[to] of `level` to the first stop, its
    // stops appended to `stops`, the nearest first.
    bool Back(std::size_t level, std::size_t to, const Channels& y,
              std::vector<GradientStop>& stops)
    {
        if (level == 0) {
            return to == 0 && y == channels_[0];
        }
        if (failed_.contains(Key(level, to, y)) || work_ >= mostWork_) {
            return false;
        }
        std::vector<std::size_t> from = levels_[level][to].from;
        std::stable_sort(from.begin(), from.end(), [&](std::size_t a, std::size_t b) {
            return places_[a].roundness < places_[b].roundness;
        });
        for (const std::size_t before : from) {
            std::array<std::vector<int>, kChannels> choices;
            bool all = true;
            for (int c = 0; c < kChannels && all; ++c) {
                const std::bitset<256>& values = levels_[level - 1][before].values[c];
                const auto [low, high] = StartsBefore(before, to, y[c], c);
                work_ += std::max(high - low + 1, 0);
                for (int x = low; x <= high; ++x) {
                    if (values.test(static_cast<std::size_t>(x)) && Exact(before, x, to, y[c], c)) {
                        choices[c].push_back(x);
                    }
                }
                all = !choices[c].empty();
            }
            if (!all) {
                continue;
            }
            bool wayBack = false;
            EachColor(choices, [&](const Channels& x) {
                ++work_;
                stops.push_back({ColorOf(x), places_[before].percent});
                wayBack = Back(level - 1, before, x, stops);
                if (!wayBack) {
                    stops.pop_back();
                }
                return wayBack || work_ >= mostWork_;
            });
            if (wayBack) {
                return true;
            }
            if (work_ >= mostWork_) {
                return false;
            }
        }
        failed_.insert(Key(level, to, y));
        return false;
    }

    std::vector<StopPlace> places_;
    bool twoColorSteps_;
    bool levelOfTwo_ = false; // the ways looked at have two stops
    std::vector<double> percent_;
    std::vector<Channels> channels_;
    std::vector<std::vector<Reached>> levels_;
    // The stops known to have no way back: their level, place and color.
    static std::uint64_t Key(std::size_t level, std::size_t to, const Channels& y)
    {
        return (static_cast<std::uint64_t>(level) << 48) | (static_cast<std::uint64_t>(to) << 24) |
               ColorOf(y);
    }
    std::unordered_set<std::uint64_t> failed_;
    long mostWork_;
    long work_ = 0;
};

} // namespace

std::optional<std::vector<GradientStop>>
ExactSrgbStops(const GradientSamples& samples, bool twoColorSteps,
               const std::function<bool(const std::vector<GradientStop>&)>& accept)
{
    return ExactSearch(samples, twoColorSteps).Run(accept);
}

} // namespace tintomat
