#include "bench_texts.h"
#include "gamerules/game_text.h"
#include "gamerules/wrapped_lines.h"

#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

void CountTimePerByte(benchmark::State& state, std::size_t size)
{
    state.counters["time_per_byte"] = benchmark::Counter(
        static_cast<double>(size),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the game draws for a text, and its problems: bytes per second, to stand beside the
// converter's.
void BM_ReadAsTheGame(benchmark::State& state)
{
    const auto kind = static_cast<TextKind>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    const std::string text = MakeText(kind, size);
    for (auto _ : state) {
        GameText game = ReadAsTheGame(text);
        benchmark::DoNotOptimize(game.runs.data());
    }
    state.SetLabel(TextKindName(kind));
    CountTimePerByte(state, size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The reading of the command line: the text given in pieces of 1 MiB, nothing kept of it.
class Nothing final : public GameTextSink
{
public:
    void Shown(std::string_view characters, Rgb) override { shown_ += characters.size(); }
    void LineBreak() override {}
    void Problem(const GameProblem&) override { ++problems_; }

private:
    std::size_t shown_ = 0;
    std::size_t problems_ = 0;
};

void BM_GameReader(benchmark::State& state)
{
    const auto kind = static_cast<TextKind>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    const std::string text = MakeText(kind, size);
    constexpr std::size_t kPiece = 1 << 20;
    for (auto _ : state) {
        Nothing sink;
        GameReader reader(sink);
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            reader.Add(std::string_view(text).substr(at, kPiece));
        }
        reader.Finish();
        benchmark::DoNotOptimize(sink);
    }
    state.SetLabel(TextKindName(kind));
    CountTimePerByte(state, size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The lines of a read text broken at a tooltip's width, as "Aperçu du jeu" breaks them after
// each reading: one measure a distinct character, one pass over the drawn characters.
class Monospaced final : public TextMeasure
{
public:
    double Advance(std::string_view) override { return 7; }
};

void BM_WrapGameText(benchmark::State& state)
{
    const auto kind = static_cast<TextKind>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    const GameText game = ReadAsTheGame(MakeText(kind, size));
    Monospaced measure;
    for (auto _ : state) {
        WrappedLines lines = WrapGameText(game, 350, measure);
        benchmark::DoNotOptimize(lines.runs.data());
    }
    state.SetLabel(TextKindName(kind));
    CountTimePerByte(state, size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// Time per byte at each size: flat when the reading grows with the text and no faster.
void Arguments(benchmark::internal::Benchmark* bench)
{
    for (int kind = 0; kind <= static_cast<int>(TextKind::Spaces); ++kind) {
        for (int64_t size = int64_t{64} << 10; size <= int64_t{16} << 20; size *= 4) {
            bench->Args({kind, size});
        }
    }
}

BENCHMARK(BM_ReadAsTheGame)->Apply(Arguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameReader)->Apply(Arguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapGameText)->Apply(Arguments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
