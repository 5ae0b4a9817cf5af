/*
 * Measures how the cost of writing a gradient grows with the text, with and without savings. The
 * text and the eight stops are prepared before the timed loop, and the pieces written are only
 * counted, so no time goes into storing a result.
 */
#include "colorcode/gradient_text.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintomat::bench {
namespace {

// A tooltip's words, accents and an emoji among them.
std::string Words(std::size_t size)
{
    const std::string unit = "Dégâts de feu infligés aux unités 🔥 proches |n";
    std::string text;
    while (text.size() < size) {
        text += unit;
    }
    text.resize(size);
    // Not in the middle of a character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        // Drops trailing UTF-8 continuation bytes (10xxxxxx); the check after the loop then drops
        // the lead byte they belonged to. A complete accent or emoji at the very end goes too, so
        // the text can be up to four bytes shorter than size.
        text.pop_back();
    }
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) {
        text.pop_back();
    }
    return text;
}

// Eight stops in OKLab over a text, with savings or not: time per byte, flat when linear.
void BM_GradientOfEightStops(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const bool saving = state.range(1) != 0;
    const std::string text = Words(size);
    GradientStyle gradient;
    for (const ColorValue color :
         {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080}) {
        gradient.stops.push_back({color, std::nullopt});
    }
    gradient.space = MixSpace::Oklab;
    gradient.reachEnd = true;
    if (saving) {
        gradient.savings = {true, true, 2};
    }
    for (auto _ : state) {
        std::size_t written = 0;
        WriteGradientText(gradient, text, CodeStyle::MapEditor, "FF",
                          [&written](std::string_view piece) { written += piece.size(); });
        benchmark::DoNotOptimize(written);
    }
    state.SetLabel(saving ? "oklab, savings" : "oklab");
    // The rate flag scales size by the iteration count and divides by the elapsed time; the invert
    // flag turns bytes per second into seconds per byte.
    state.counters["time_per_byte"] = benchmark::Counter(
        static_cast<double>(size),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GradientOfEightStops)
    ->ArgsProduct({{int64_t{64} << 10, int64_t{1} << 20, int64_t{16} << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
