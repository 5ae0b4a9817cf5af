// A map's string table of 8,000 strings, about 1.5 MB as big maps have: read and checked string
// by string, written back with one string edited, and a translation of it compared with it.
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"
#include "stringtable/translation_check.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tintomat {
namespace {

// Tooltips, names and hotkeys as the World Editor writes them, comments and CR LF included.
std::string MadeUpTable(std::size_t strings)
{
    static constexpr const char* kFields[] = {"Tip",    "Ubertip",     "Name",
                                              "Hotkey", "Description", "Researchubertip"};
    std::string table;
    for (std::size_t i = 1; i <= strings; ++i) {
        const std::string field = kFields[i % std::size(kFields)];
        table += "STRING " + std::to_string(i) + "\r\n// Abilities: A" +
                 std::to_string(100 + i % 900) + " (Boule de feu), " + field +
                 " (Tooltip - Extended)\r\n{\r\n";
        if (field == "Hotkey") {
            table += "B";
        } else if (field == "Name") {
            table += "|cffffcc00Boule de feu|r";
        } else {
            table += "Lance une |cffff0000boule de feu|r qui inflige |cffffcc00" +
                     std::to_string(i) +
                     "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes. "
                     "Recharge : 12 secondes.";
        }
        table += "\r\n}\r\n\r\n";
    }
    return table;
}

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
BENCHMARK(BM_ReadAndCheckATable)->Arg(8000)->Unit(benchmark::kMillisecond);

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

// Two tables of 8,000 strings, the second a translation of the first: read, paired, compared
// and each translated string checked by its kind.
void BM_CompareATranslation(benchmark::State& state)
{
    const std::string source = MadeUpTable(8000);
    std::string translated = source;
    for (std::size_t at = translated.find("Lance une"); at != std::string::npos;
         at = translated.find("Lance une", at)) {
        translated.replace(at, 9, "Jette une");
    }
    for (auto _ : state) {
        const StringTable from(source);
        const StringTable to(translated);
        const TranslationCheck check(from, to, TextKind::Fragment);
        benchmark::DoNotOptimize(check.Problems().size());
    }
    state.counters["octets"] = static_cast<double>(source.size() + translated.size());
}
BENCHMARK(BM_CompareATranslation)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat

BENCHMARK_MAIN();
