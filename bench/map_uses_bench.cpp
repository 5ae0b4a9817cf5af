// A big map's strings found and placed: a table of 8,000 strings, object data of 3,000
// modifications, a 3 MB script and the map's info, read and gathered as a whole check of the map
// reads them; the script alone; an inline string saved in a 1 MB object file.
#include "big_map_files.h"
#include "mapinfo/map_info.h"
#include "mapscript/script_strings.h"
#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"
#include "stringtable/string_table.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using bench::BigMapAbilities;
using bench::BigMapInfo;
using bench::BigMapScript;
using bench::BigMapTable;

void BM_FindAndPlaceEveryString(benchmark::State& state)
{
    const std::string table = BigMapTable(8000);
    const std::string abilities = BigMapAbilities(3000, 40);
    const std::string script = BigMapScript(3 * 1024 * 1024);
    const std::string info = BigMapInfo();
    std::size_t uses = 0;
    std::size_t problems = 0;
    for (auto _ : state) {
        const StringTable strings(table);
        std::vector<std::size_t> numbers;
        numbers.reserve(strings.Strings().size());
        for (const TableString& string : strings.Strings()) {
            numbers.push_back(string.number);
        }
        auto objects = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, abilities);
        const auto literals = ReadScriptStrings(script, ScriptLanguage::Jass);
        const auto mapInfo = ReadMapInfo("war3map.w3i", info);
        MapStringUses found;
        found.AddObjects(std::get<ObjectData>(objects));
        found.AddScript("war3map.j", literals);
        found.AddInfo("war3map.w3i", std::get<MapInfo>(mapInfo));
        const auto seen = found.Problems(numbers);
        uses = found.Uses().size();
        problems = seen.size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["utilisations"] = static_cast<double>(uses);
    state.counters["problemes"] = static_cast<double>(problems);
    state.counters["octets_script"] = static_cast<double>(script.size());
}
BENCHMARK(BM_FindAndPlaceEveryString)->Unit(benchmark::kMillisecond);

void BM_ReadAScriptsStrings(benchmark::State& state)
{
    const std::string script = BigMapScript(3 * 1024 * 1024);
    std::size_t literals = 0;
    for (auto _ : state) {
        literals = ReadScriptStrings(script, ScriptLanguage::Jass).size();
        benchmark::DoNotOptimize(literals);
    }
    state.counters["litteraux"] = static_cast<double>(literals);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ReadAScriptsStrings)->Unit(benchmark::kMillisecond);

void BM_SaveAnInlineStringInAMegabyteObjectFile(benchmark::State& state)
{
    const std::string file = BigMapAbilities(3000, 990);
    for (auto _ : state) {
        auto read = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, file);
        ObjectData& data = std::get<ObjectData>(read);
        benchmark::DoNotOptimize(data.Edit(1501, "Frappe |cff00ff00deux|r fois."));
        benchmark::DoNotOptimize(data.Written().size());
    }
    state.counters["octets"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SaveAnInlineStringInAMegabyteObjectFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat

BENCHMARK_MAIN();
