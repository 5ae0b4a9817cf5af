#include "bench_texts.h"
#include "conversion_oracle.h"
#include "converter/codes_to_html.h"
#include "regex_converter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>

namespace tintomat::bench {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const ConversionHooks& NoOpHooks()
{
    static const ConversionHooks hooks{[] {}, [] { return false; }, [] {}, 4096, {}};
    return hooks;
}

// The least it can cost to hand back that many new bytes: obtain fresh memory from the system and
// copy them in. The converter's result is such new memory too; whether malloc happens to recycle
// pages for it varies with sizes, so the floor always takes its pages from the system.
double FreshCopySeconds(const std::string& bytes)
{
    const auto start = Clock::now();
    void* const fresh =
        mmap(nullptr, bytes.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fresh == MAP_FAILED) {
        std::abort();
    }
    std::memcpy(fresh, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(fresh);
    benchmark::ClobberMemory();
    munmap(fresh, bytes.size());
    return SecondsSince(start);
}

// The same copy into memory that is already mapped and touched: what moving the bytes costs
// once the pages are there.
double WarmCopySeconds(const std::string& bytes, std::string& warm)
{
    const auto start = Clock::now();
    std::memcpy(warm.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(warm.data());
    benchmark::ClobberMemory();
    return SecondsSince(start);
}

// A result's memory comes fresh from the system at every size: glibc would otherwise recycle
// freed blocks below a threshold that it raises as it goes, and whether a result lands in warm
// or fresh pages would depend on the size measured.
void TakeResultsFromTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 10);
}

// The ordinary setting of a program that has run a while: large blocks are kept and reused.
void RecycleResults()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

// Converter time beside two floors, copying as many bytes as it writes into fresh memory, as its
// own output is (floor_ratio), and into warm memory (warm_ratio); and beside the regular
// expression converter on the same text (peer_speedup = peer time / converter time, above 1 when
// the converter is faster; same_output = 1 when both wrote the same bytes). ns_per_byte of input
// must stay flat across sizes for the conversion to be linear.
void BM_Convert(benchmark::State& state)
{
    TakeResultsFromTheSystem();
    const auto kind = static_cast<TextKind>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    const std::string text = MakeText(kind, size);
    const RegexConverter peer;
    double converterSeconds = 0;
    double floorSeconds = 0;
    double warmSeconds = 0;
    double peerSeconds = 0;
    std::size_t outputBytes = 0;
    bool sameOutput = true;
    std::string warm;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto html = ConvertCodesToHtml(text, NoOpHooks());
        benchmark::DoNotOptimize(html->data());
        const double seconds = SecondsSince(start);
        converterSeconds += seconds;
        state.SetIterationTime(seconds);
        outputBytes = html->size();

        floorSeconds += FreshCopySeconds(*html);
        if (warm.size() < html->size()) {
            warm.assign(html->size(), '\0');
        }
        warmSeconds += WarmCopySeconds(*html, warm);

        const auto peerStart = Clock::now();
        const auto peerHtml = peer.Convert(text);
        benchmark::DoNotOptimize(peerHtml.bytes.get());
        peerSeconds += SecondsSince(peerStart);
        sameOutput = sameOutput && peerHtml.View() == *html;
    }
    state.SetLabel(TextKindName(kind));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["floor_ratio"] = converterSeconds / floorSeconds;
    state.counters["warm_ratio"] = converterSeconds / warmSeconds;
    state.counters["peer_speedup"] = peerSeconds / converterSeconds;
    state.counters["same_output"] = sameOutput ? 1 : 0;
    state.counters["ns_per_byte"] =
        converterSeconds * 1e9 / (static_cast<double>(state.iterations()) * size);
    state.counters["output_bytes"] = static_cast<double>(outputBytes);
}

void ConvertArguments(benchmark::internal::Benchmark* bench)
{
    for (int kind = 0; kind <= static_cast<int>(TextKind::Spaces); ++kind) {
        for (int64_t size = 16 << 10; size <= 16 << 20; size *= 4) {
            bench->Args({kind, size});
        }
    }
}

BENCHMARK(BM_Convert)->Apply(ConvertArguments)->UseManualTime()->Unit(benchmark::kMillisecond);

// The algorithm as first written down, rescanning from the start, beside the converter on the
// same 64 KiB of typical text: speedup = literal time / converter time.
void BM_LiteralAlgorithm(benchmark::State& state)
{
    // The literal algorithm builds one new string after another; taking each from the system
    // would measure the system's page handling rather than the algorithm.
    RecycleResults();
    const std::string text = MakeText(TextKind::Typical, 64 << 10);
    double literalSeconds = 0;
    double converterSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto literal = oracle::OracleConvert(text, [] { return false; });
        benchmark::DoNotOptimize(literal.html->data());
        const double seconds = SecondsSince(start);
        literalSeconds += seconds;
        state.SetIterationTime(seconds);

        const auto converterStart = Clock::now();
        auto html = ConvertCodesToHtml(text, NoOpHooks());
        benchmark::DoNotOptimize(html->data());
        converterSeconds += SecondsSince(converterStart);
    }
    state.counters["speedup"] = literalSeconds / converterSeconds;
}

BENCHMARK(BM_LiteralAlgorithm)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
