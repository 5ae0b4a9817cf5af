// A big map's strings found and placed: a table of 8,000 strings, object data of 3,000
// modifications, a 3 MB script and the map's info, read and gathered as a whole check of the map
// reads them; the script alone; an inline string saved in a 1 MB object file.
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

// Appends the value as four bytes, lowest first: 6116, which is 0x17E4, becomes E4 17 00 00. The
// cast to unsigned keeps the shift free of a negative number's sign.
void Int(std::string& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
}

// The zero byte ends the text, so an empty text still takes one byte.
void Text(std::string& out, const std::string& text)
{
    out += text;
    out += '\0';
}

// The strings are numbered from 1 without gaps, so the references that Abilities and Script write,
// from 1 to 8000, all have an entry in a table of 8,000.
std::string Table(std::size_t strings)
{
    std::string table;
    for (std::size_t i = 1; i <= strings; ++i) {
        table += "STRING " + std::to_string(i) + "\r\n// Abilities: A" +
                 std::to_string(100 + i % 900) + " (Boule de feu), Ubertip (Tooltip)\r\n{\r\n" +
                 "Lance une |cffff0000boule de feu|r qui inflige |cffffcc00" + std::to_string(i) +
                 "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes.\r\n}\r\n\r\n";
    }
    return table;
}

// A version-3 ability file: objects of ten modifications, each level's tip a TRIGSTR_ reference
// or inline text, and numbers between them; `inlineBytes` pads the inline tips.
std::string Abilities(std::size_t modifications, std::size_t inlineBytes)
{
    // A remainder is dropped: 3,005 modifications give 300 objects, and so 3,000 modifications.
    const std::size_t objects = modifications / 10;
    std::string out;
    Int(out, 3);
    Int(out, 0);
    Int(out, static_cast<std::int32_t>(objects));
    for (std::size_t o = 0; o < objects; ++o) {
        out += "AHbz";
        // The remainder keeps the number between 100 and 999, so the id is four characters long.
        // Ids repeat from the 901st object on; 300 objects get A100 to A399.
        const std::string id = "A" + std::to_string(100 + o % 900);
        out += id.substr(0, 4);
        Int(out, 1);
        Int(out, 0);
        // Must equal the rounds of the loop below, as it announces how many modifications follow.
        Int(out, 10);
        for (std::int32_t m = 0; m < 10; ++m) {
            // Of each ten modifications, 2, 5 and 8 are numbers, 0, 3, 6 and 9 are references, and
            // 1, 4 and 7 are inline texts. Only those last three grow with `inlineBytes`.
            if (m % 3 == 2) {
                out += "acdn";
                Int(out, 1);
                Int(out, m);
                Int(out, 0);
                Int(out, 0x40A00000);
            } else {
                out += m % 2 == 0 ? "atp1" : "aub1";
                Int(out, 3);
                Int(out, m);
                Int(out, 0);
                if (m % 3 == 0) {
                    // Object 12's modification 3 names string 124. With 3,000 modifications the
                    // highest number named is 3000.
                    Text(out, "TRIGSTR_" + std::to_string(1 + (o * 10 + m) % 8000));
                } else {
                    Text(out, "Frappe |cffffcc00" + std::to_string(m) + "|r fois. " +
                                  std::string(inlineBytes, 'x'));
                }
            }
            // Ends the modification whichever kind of value came before it.
            Int(out, 0);
        }
    }
    return out;
}

// A JASS script of about `bytes`: GUI-made functions passing TRIGSTR_ references and literals to
// the text natives, with comments, rawcodes and arithmetic between.
std::string Script(std::size_t bytes)
{
    std::string out = "globals\r\n    string udg_nom = \"Héros\"\r\nendglobals\r\n";
    // The size is tested before each function, so the script ends on a whole one and may pass
    // `bytes` by part of a function.
    for (std::size_t f = 0; out.size() < bytes; ++f) {
        const std::string n = std::to_string(f);
        // Each function carries what a reader of literals can trip on: an apostrophe inside a
        // comment, escaped quotes within a literal, doubled backslashes and a rawcode. Its two
        // references advance at different paces: function 3 names strings 4 and 22.
        out +=
            "function Trig_" + n +
            "_Actions takes nothing returns nothing\r\n"
            "    // Affiche l'annonce " +
            n +
            "\r\n"
            "    call DisplayTextToForce( GetPlayersAll(), \"TRIGSTR_" +
            std::to_string(1 + f % 8000) +
            "\" )\r\n"
            "    call DisplayTimedTextToPlayer(Player(0), 0, 0, 10.00, \"Vague \\\"" +
            n +
            "\\\" : \" + I2S(udg_vague))\r\n"
            "    call UnitAddAbility(GetTriggerUnit(), 'A000')\r\n"
            "    set bj_lastCreatedQuest = CreateQuestBJ(bj_QUESTTYPE_REQ_DISCOVERED, \"TRIGSTR_" +
            std::to_string(1 + (f * 7) % 8000) + "\", \"Trouvez les " + n +
            " reliques.\", \"ReplaceableTextures\\\\CommandButtons\\\\BTNAmbush.blp\")\r\n"
            "    set udg_x = ( udg_x + ( 2 * GetRandomInt(1, 6) ) )\r\n"
            "endfunction\r\n\r\n";
    }
    return out;
}

// The order and the widths of these fields are what ReadMapInfo has to follow. An unreadable
// result would make std::get<MapInfo> throw in the benchmark below.
std::string Info()
{
    std::string out;
    Int(out, 31);
    Int(out, 1);
    Int(out, 6116);
    for (int i = 0; i < 4; ++i) {
        Int(out, 1);
    }
    for (const char* text : {"TRIGSTR_001", "TRIGSTR_002", "TRIGSTR_003", "1-8"}) {
        Text(out, text);
    }
    // A run of 65 zero bytes, the sum spelling out the widths of the fields it fills.
    out.append(32 + 16 + 8 + 4 + 1 + 4, '\0');
    for (const char* text : {"", "TRIGSTR_004", "TRIGSTR_005", "TRIGSTR_006"}) {
        Text(out, text);
    }
    Int(out, 0);
    for (const char* text : {"", "", "", ""}) {
        Text(out, text);
    }
    out.append(20 + 4, '\0');
    Text(out, "");
    out.append(1 + 4 + 4 + 4 + 4, '\0');
    // The count must match the loop's rounds. Each round writes 52 bytes, its text going from
    // TRIGSTR_010 to TRIGSTR_017.
    Int(out, 8);
    for (int p = 0; p < 8; ++p) {
        Int(out, p);
        out.append(12, '\0');
        Text(out, "TRIGSTR_0" + std::to_string(10 + p));
        out.append(24, '\0');
    }
    Int(out, 0);
    return out;
}

void BM_FindAndPlaceEveryString(benchmark::State& state)
{
    // The four inputs are built before the loop, so their making is not timed.
    const std::string table = Table(8000);
    const std::string abilities = Abilities(3000, 40);
    const std::string script = Script(3 * 1024 * 1024);
    const std::string info = Info();
    std::size_t uses = 0;
    std::size_t problems = 0;
    for (auto _ : state) {
        const StringTable strings(table);
        std::vector<std::size_t> numbers;
        numbers.reserve(strings.Strings().size());
        for (const TableString& string : strings.Strings()) {
            numbers.push_back(string.number);
        }
        // Read gives a variant; std::get further down throws if it does not hold an ObjectData.
        auto objects = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, abilities);
        const auto literals = ReadScriptStrings(script, ScriptLanguage::Jass);
        const auto mapInfo = ReadMapInfo("war3map.w3i", info);
        MapStringUses found;
        // The objects, the script and the info must all be added before Problems is asked, since
        // it judges the uses gathered so far against the table's numbers.
        found.AddObjects(std::get<ObjectData>(objects));
        found.AddScript("war3map.j", literals);
        found.AddInfo("war3map.w3i", std::get<MapInfo>(mapInfo));
        const auto seen = found.Problems(numbers);
        uses = found.Uses().size();
        problems = seen.size();
        benchmark::DoNotOptimize(problems);
    }
    // These are the counts of the last round, not sums; each round reads the same inputs.
    state.counters["utilisations"] = static_cast<double>(uses);
    state.counters["problemes"] = static_cast<double>(problems);
    state.counters["octets_script"] = static_cast<double>(script.size());
}
BENCHMARK(BM_FindAndPlaceEveryString)->Unit(benchmark::kMillisecond);

void BM_ReadAScriptsStrings(benchmark::State& state)
{
    const std::string script = Script(3 * 1024 * 1024);
    std::size_t literals = 0;
    for (auto _ : state) {
        literals = ReadScriptStrings(script, ScriptLanguage::Jass).size();
        benchmark::DoNotOptimize(literals);
    }
    state.counters["litteraux"] = static_cast<double>(literals);
    // Multiplied by the rounds because the library divides the total by the whole time to give a
    // rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ReadAScriptsStrings)->Unit(benchmark::kMillisecond);

void BM_SaveAnInlineStringInAMegabyteObjectFile(benchmark::State& state)
{
    // With 990 bytes of padding, the 900 inline texts alone come to about 0.9 MB.
    const std::string file = Abilities(3000, 990);
    for (auto _ : state) {
        // Read afresh each round, since Edit changes the data and a later round would otherwise
        // start from the shorter text. The time thus covers reading, editing and building the new
        // bytes, with no disk access.
        auto read = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, file);
        ObjectData& data = std::get<ObjectData>(read);
        // Counted from zero in the order Abilities writes them, 1501 is modification 1 of object
        // 150, an inline text.
        benchmark::DoNotOptimize(data.Edit(1501, "Frappe |cff00ff00deux|r fois."));
        benchmark::DoNotOptimize(data.Written().size());
    }
    state.counters["octets"] = static_cast<double>(file.size());
}
BENCHMARK(BM_SaveAnInlineStringInAMegabyteObjectFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat

// Stands outside the namespaces because it defines the program's main, which runs the benchmarks
// registered above.
BENCHMARK_MAIN();
