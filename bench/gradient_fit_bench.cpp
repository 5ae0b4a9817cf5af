// A gradient taken back from its codes, as `tintomat degrade --reprendre` takes it, from quest
// texts of 4, 16 and 64 KiB of letters, coded: time per letter, flat when the work is linear.
#include "colorcode/gradient_fit.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

namespace tintomat::bench {
namespace {

// A quest text's words over and over.
std::string Words(std::size_t letters)
{
    const std::string unit = "Rapportez les crocs des loups de la forêt à l'ermite. ";
    std::string text;
    while (text.size() < letters) {
        text += unit;
    }
    text.resize(letters);
    return text;
}

enum class Shape
{
    TwoStops,    // the window's gradient button
    EightStops,  // in OKLab, reaching the end, with savings
    RandomWords, // every word a color of its own: no gradient at all
};

std::string Coded(Shape shape, std::size_t letters)
{
    if (shape == Shape::RandomWords) {
        std::mt19937 random(5);
        std::string out;
        for (std::size_t written = 0; written < letters; written += 10) {
            out += "|cFF" + ColorToRgbHex(random() & 0xFFFFFF) + "Rapportez |r";
        }
        return out;
    }
    GradientStyle gradient;
    if (shape == Shape::TwoStops) {
        gradient.stops = {{0xFF8000, std::nullopt}, {0x2000C0, std::nullopt}};
    } else {
        for (const ColorValue color :
             {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080}) {
            gradient.stops.push_back({color, std::nullopt});
        }
        gradient.space = MixSpace::Oklab;
        gradient.reachEnd = true;
        gradient.savings = {true, true, 1};
    }
    std::string out;
    WriteGradientText(gradient, Words(letters), CodeStyle::MapEditor, "FF",
                      [&out](std::string_view piece) { out.append(piece); });
    return out;
}

void BM_TakeGradientBack(benchmark::State& state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const auto letters = static_cast<std::size_t>(state.range(1));
    const std::string text = Coded(shape, letters);
    std::size_t stops = 0;
    for (auto _ : state) {
        const auto taken = TakeGradientBack(text);
        stops = taken ? taken->gradient.stops.size() : 0;
        benchmark::DoNotOptimize(stops);
    }
    const char* names[] = {"two stops, srgb", "eight stops, oklab, savings", "random words"};
    state.SetLabel(std::string(names[state.range(0)]) + ", " + std::to_string(stops) + " stops");
    state.counters["coded_KiB"] = static_cast<double>(text.size()) / 1024;
    state.counters["time_per_letter"] = benchmark::Counter(
        static_cast<double>(letters),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TakeGradientBack)
    ->ArgsProduct({{0, 1, 2}, {int64_t{4} << 10, int64_t{16} << 10, int64_t{64} << 10}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
