/*
 * Turns a gradient's stops into places from 0 to 100 and mixes the color at a point between them.
 * A sampler settles the places and, for OKLab, the converted stop colors once when built; a
 * reading then finds its segment and mixes the two ends. GradientColorAt builds a sampler for a
 * single reading, so repeated readings should share one.
 */
#include "gradient_text.h"

#include <algorithm>

namespace tintomat {

std::vector<double> StopPositions(const std::vector<GradientStop>& stops)
{
    std::vector<double> positions(stops.size(), 0.0);
    if (stops.empty()) {
        return positions;
    }
    std::vector<bool> given(stops.size(), false);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].position) {
            positions[i] = std::clamp(*stops[i].position, 0.0, 100.0);
            given[i] = true;
        }
    }
    // Both ends are settled first, so a missing place further in has a given one on either side. A
    // lone stop without a place gets 0, as it is marked given before the second test.
    if (!given.front()) {
        positions.front() = 0.0;
        given.front() = true;
    }
    if (!given.back()) {
        positions.back() = 100.0;
        given.back() = true;
    }
    // A place never goes back behind the one before it.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (given[i]) {
            positions[i] = std::max(positions[i], positions[i - 1]);
        }
    }
    // Missing places spread evenly between the given ones around them.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (given[i]) {
            continue;
        }
        std::size_t next = i;
        while (!given[next]) {
            ++next;
        }
        const double from = positions[i - 1];
        const double to = std::max(positions[next], from);
        const std::size_t gaps = next - (i - 1);
        // With the places none, 30, none, none, the third stop gets 30 + 70 * 1 / 2 = 65.
        for (std::size_t k = i; k < next; ++k) {
            positions[k] =
                from + (to - from) * static_cast<double>(k - (i - 1)) / static_cast<double>(gaps);
            given[k] = true;
        }
    }
    return positions;
}

// Holds a reference to the gradient, which must outlive the sampler and keep its stops unchanged.
GradientSampler::GradientSampler(const GradientStyle& gradient)
    : gradient_(gradient), positions_(StopPositions(gradient.stops))
{
    if (gradient.space == MixSpace::Oklab) {
        for (const GradientStop& stop : gradient.stops) {
            oklab_.push_back(ToOklab(stop.color));
        }
    }
}

ColorValue GradientSampler::At(double t) const
{
    const std::vector<GradientStop>& stops = gradient_.stops;
    if (stops.empty()) {
        return 0xFFFFFF;
    }
    const double place = std::clamp(t, 0.0, 1.0) * 100.0;
    if (place <= positions_.front()) {
        return stops.front().color;
    }
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        // With stops at 0, 50 and 100, t = 0.75 skips the first segment and lands halfway into the
        // second.
        if (place > positions_[i + 1]) {
            continue;
        }
        const double span = positions_[i + 1] - positions_[i];
        const double local = span > 0.0 ? (place - positions_[i]) / span : 1.0;
        if (gradient_.space == MixSpace::Oklab) {
            const Oklab& a = oklab_[i];
            const Oklab& b = oklab_[i + 1];
            return FromOklab({a.lightness + (b.lightness - a.lightness) * local,
                              a.a + (b.a - a.a) * local, a.b + (b.b - a.b) * local});
        }
        return MixColors(stops[i].color, stops[i + 1].color, local, MixSpace::Srgb);
    }
    // Reached behind the last stop's place, or when there is only one stop.
    return stops.back().color;
}

ColorValue GradientColorAt(const GradientStyle& gradient, double t)
{
    return GradientSampler(gradient).At(t);
}

} // namespace tintomat
