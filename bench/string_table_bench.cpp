// A map's string table of 8,000 strings, about 1.5 MB as big maps have: read and checked string
// by string, written back with one string edited, and a translation of it compared with it.
#include "made_up_table.h"
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"
#include "stringtable/translation_check.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintomat {
namespace {

using bench::MadeUpTable;
using bench::TranslatedTable;

void BM_ReadAndCheckATable(benchmark::State& state)
{
    const std::string file = MadeUpTable(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const StringTable table(file);
        const TableCheck check(table, TextKind::Fragment);
        benchmark::DoNotOptimize(check.Problems().size());
    }
    state.counters["octets"] = static_cast<double>(file.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadAndCheckATable)->Arg(8000)->Arg(56000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_WriteATableWithOneEdit(benchmark::State& state)
{
    const std::string file = MadeUpTable(8000);
    for (auto _ : state) {
        StringTable table(file);
        benchmark::DoNotOptimize(table.Edit(4000, "Hache de glace\r\nsur deux lignes"));
        benchmark::DoNotOptimize(table.Written().size());
    }
}
BENCHMARK(BM_WriteATableWithOneEdit)->Unit(benchmark::kMillisecond);

// Two tables of 8,000, 56,000 and 200,000 strings, the second a translation of the first: read,
// paired, compared and each translated string checked by its kind.
void BM_CompareATranslation(benchmark::State& state)
{
    const std::string source = MadeUpTable(static_cast<std::size_t>(state.range(0)));
    const std::string translated = TranslatedTable(source);
    for (auto _ : state) {
        const StringTable from(source);
        const StringTable to(translated);
        const TranslationCheck check(from, to, TextKind::Fragment);
        benchmark::DoNotOptimize(check.Problems().size());
    }
    state.counters["octets"] = static_cast<double>(source.size() + translated.size());
}
BENCHMARK(BM_CompareATranslation)
    ->Arg(8000)
    ->Arg(56000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat

BENCHMARK_MAIN();
