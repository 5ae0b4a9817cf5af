// A big map's placeholders filled and checked: a table of 8,000 tooltips, each with a few
// placeholders of an ability's values at its level, and ability data of 3,000 modifications
// (300 abilities of three levels: their levels, data columns, durations and the tooltips of each
// level); then every text filled at its level, every placeholder checked, the levels compared,
// as `verifier` does on the map.
#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"
#include "placeholders/level_checks.h"
#include "placeholders/object_values.h"
#include "placeholders/placeholder_fill.h"
#include "stringtable/string_table.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

constexpr std::size_t kStrings = 8000;
constexpr std::size_t kObjects = 300;
constexpr int kLevels = 3;

void Int(std::string& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
}

void Real(std::string& out, float value)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Int(out, bits);
}

std::string Id(std::size_t object)
{
    const std::string digits = std::to_string(100 + object);
    return "A" + digits.substr(digits.size() - 3);
}

// String n: the Ubertip of object (n - 1) / 3 at level (n - 1) % 3 + 1, for the first 900;
// the rest are texts of triggers that name abilities' values.
std::string Table()
{
    std::string table;
    for (std::size_t n = 1; n <= kStrings; ++n) {
        const std::size_t object = ((n - 1) / kLevels) % kObjects;
        const int level = static_cast<int>((n - 1) % kLevels) + 1;
        const std::string id = Id(object);
        const std::string l = std::to_string(level);
        table += "STRING " + std::to_string(n) + "\r\n{\r\nInflige |cffffcc00<" + id + ",DataA" +
                 l + ">|r points de dégâts par vague pendant <" + id + ",Dur" + l +
                 "> secondes, dans un rayon de <" + id + ",Area" + l + ">. Recharge <" + id +
                 ",Cool" + l + ",%> %.\r\n}\r\n";
    }
    return table;
}

// Ten modifications an object: its levels, then per level its damage, duration and Ubertip.
std::string Abilities()
{
    std::string out;
    Int(out, 2);
    Int(out, 0);
    Int(out, static_cast<std::int32_t>(kObjects));
    for (std::size_t o = 0; o < kObjects; ++o) {
        out += "AHbz" + Id(o);
        Int(out, 1 + 3 * kLevels);
        out += "alev";
        Int(out, 0);
        Int(out, 0);
        Int(out, 0);
        Int(out, kLevels);
        Int(out, 0);
        for (int level = 1; level <= kLevels; ++level) {
            for (const auto& [field, column] : {std::pair{"Hbz1", 1}, std::pair{"adur", 0}}) {
                out += field;
                Int(out, 1);
                Int(out, level);
                Int(out, column);
                Real(out, 25.0f * static_cast<float>(level));
                Int(out, 0);
            }
            out += "aub1";
            Int(out, 3);
            Int(out, level);
            Int(out, 0);
            out += "TRIGSTR_" + std::to_string(o * kLevels + static_cast<std::size_t>(level));
            out += '\0';
            Int(out, 0);
        }
    }
    return out;
}

void MapPlaceholdersFilledAndChecked(benchmark::State& state)
{
    auto read = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, Abilities());
    const std::vector<ObjectData> files{std::get<ObjectData>(std::move(read))};
    const StringTable table(Table());
    std::size_t modifications = files[0].Modifications().size();
    for (auto _ : state) {
        const ObjectValues values(files);
        MapStringUses uses;
        uses.AddObjects(files[0]);
        std::size_t filled = 0;
        for (std::size_t i = 0; i < table.Strings().size(); ++i) {
            filled += FillPlaceholders(table.Text(i), values).text.size();
        }
        const auto problems = MapPlaceholderProblems(uses, &table, values);
        benchmark::DoNotOptimize(filled);
        benchmark::DoNotOptimize(problems.data());
    }
    state.counters["chaines"] = static_cast<double>(table.Strings().size());
    state.counters["modifications"] = static_cast<double>(modifications);
}
BENCHMARK(MapPlaceholdersFilledAndChecked)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat

BENCHMARK_MAIN();
