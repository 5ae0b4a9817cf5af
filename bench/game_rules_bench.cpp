#include "bench_texts.h"
#include "gamerules/game_text.h"

#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void Arguments(benchmark::internal::Benchmark* bench)
{
    for (int kind = 0; kind <= static_cast<int>(TextKind::Spaces); ++kind) {
        for (int64_t size : {int64_t{1} << 20, int64_t{16} << 20}) {
            bench->Args({kind, size});
        }
    }
}

BENCHMARK(BM_ReadAsTheGame)->Apply(Arguments)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
