// Hotkeys by level from the objects: each level's Tip against the object's Hotkey, the
// Researchtip against the Researchhotkey, inline or the table's; two abilities of one unit on
// the same key.
#include "map_file_writer.h"
#include "mapuses/hotkey_uses.h"
#include "objectdata/object_data.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using testing::MapFileWriter;

ObjectData ReadObjects(const std::string& name, const std::string& bytes)
{
    auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), bytes);
    if (auto* failure = std::get_if<ReadFailure>(&read)) {
        ADD_FAILURE() << Describe(*failure);
        std::abort();
    }
    return std::get<ObjectData>(std::move(read));
}

const char* const kGold = "|cffffcc00";

// A000 on key B: level 1 right, level 2 on F, level 3 from the table (T) wrong too, its research
// tip on R against key Q; A001 and A002 on key Q as well; A003 keyless.
std::string Abilities()
{
    MapFileWriter out;
    out.Int(2).Int(0).Int(4);
    out.Id("AHbz").Id("A000").Int(6);
    out.Id("ahky").Int(3).Int(0).Int(0).Text("B").Int(0);
    out.Id("atp1").Int(3).Int(1).Int(0).Text(std::string(kGold) + "B|roule").Int(0);
    out.Id("atp1").Int(3).Int(2).Int(0).Text(std::string("Boule de ") + kGold + "F|reu").Int(0);
    out.Id("atp1").Int(3).Int(3).Int(0).Text("TRIGSTR_001").Int(0);
    out.Id("arhk").Int(3).Int(0).Int(0).Text("Q").Int(0);
    out.Id("aret").Int(3).Int(0).Int(0).Text(std::string("Apprendre ") + kGold + "R|r").Int(0);
    out.Id("AHtb").Id("A001").Int(1);
    out.Id("ahky").Int(3).Int(0).Int(0).Text("q").Int(0);
    out.Id("AHtc").Id("A002").Int(1);
    out.Id("ahky").Int(3).Int(0).Int(0).Text("TRIGSTR_002").Int(0);
    out.Id("AHds").Id("A003").Int(1);
    out.Id("atp1").Int(3).Int(1).Int(0).Text(std::string(kGold) + "Z|r").Int(0);
    return out.Bytes();
}

std::string Units(const std::string& abilities)
{
    MapFileWriter out;
    out.Int(2).Int(0).Int(1).Id("Hpal").Id("H000").Int(1);
    out.Id("uabi").Int(3).Text(abilities).Int(0);
    return out.Bytes();
}

std::vector<std::string> Messages(const std::string& unitAbilities)
{
    const ObjectData abilities = ReadObjects("war3map.w3a", Abilities());
    const ObjectData units = ReadObjects("war3map.w3u", Units(unitAbilities));
    MapStringUses uses;
    uses.AddObjects(abilities);
    uses.AddObjects(units);
    const std::map<std::size_t, std::string> table = {{1, "|cffffcc00T|rempête"}, {2, "Q"}};
    const std::vector<ObjectData> objects = {abilities, units};
    std::vector<std::string> messages;
    for (const UseProblem& problem :
         HotkeyProblems(uses, objects, [&](std::size_t number) -> std::optional<std::string_view> {
             const auto found = table.find(number);
             return found != table.end() ? std::optional<std::string_view>(found->second)
                                         : std::nullopt;
         })) {
        EXPECT_EQ(problem.level, ProblemLevel::Warning);
        messages.push_back(problem.message);
    }
    return messages;
}

TEST(HotkeyUses, EachLevelsTipMeetsItsObjectsKeyAndTheLevelIsNamed)
{
    EXPECT_EQ(Messages("AHbz"),
              (std::vector<std::string>{
                  "war3map.w3a : A000, Tip, niveau 2 : la lettre mise en valeur, F, n'est pas le "
                  "raccourci, B",
                  "war3map.w3a : A000, Tip, niveau 3 : la lettre mise en valeur, T, n'est pas le "
                  "raccourci, B",
                  "war3map.w3a : A000, Researchtip : la lettre mise en valeur, R, n'est pas le "
                  "raccourci, Q",
              }));
}

// The same key across case, from the object data or the table; a unit whose list names one of
// them only, or an ability the map gives no key, is no clash; a clash is told once per key.
TEST(HotkeyUses, TwoAbilitiesOfAUnitOnTheSameKeyAreAWarning)
{
    const std::vector<std::string> clash = Messages("A001,A002,A003,AHbz");
    ASSERT_EQ(clash.size(), 4U);
    EXPECT_EQ(clash[3], "war3map.w3u : H000 : ses capacités A001 et A002 ont le même raccourci, Q");
    EXPECT_EQ(Messages("A001,A003").size(), 3U);
    EXPECT_EQ(Messages("A001,A002,A002").size(), 4U);
}

// A key of more than one byte is one character: "É" is the key "É", not its first byte.
TEST(HotkeyUses, AKeyOfSeveralBytesIsOneCharacter)
{
    MapFileWriter out;
    out.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    out.Id("ahky").Int(3).Int(0).Int(0).Text("\xC3\x89").Int(0);
    out.Id("atp1").Int(3).Int(1).Int(0).Text(std::string(kGold) + "\xC3\x89|rclair").Int(0);
    out.Id("atp1").Int(3).Int(2).Int(0).Text(std::string(kGold) + "\xE2\x82\xAC|r").Int(0);
    const ObjectData abilities = ReadObjects("war3map.w3a", out.Bytes());
    MapStringUses uses;
    uses.AddObjects(abilities);
    const std::vector<ObjectData> objects = {abilities};
    const std::vector<UseProblem> problems =
        HotkeyProblems(uses, objects, [](std::size_t) { return std::nullopt; });
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(problems[0].message, "war3map.w3a : A000, Tip, niveau 2 : la lettre mise en valeur, "
                                   "\xE2\x82\xAC, n'est pas le raccourci, \xC3\x89");
}

} // namespace
} // namespace tintomat
