// Where each string of a map is used: the table's strings the object data, the script and the
// info refer to, each with its place, kind and level; inline strings; unused and missing ones.
#include "map_file_writer.h"
#include "mapinfo/map_info.h"
#include "mapscript/script_strings.h"
#include "mapuses/string_uses.h"
#include "mapuses/trigger_string.h"
#include "objectdata/object_data.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using testing::MapFileWriter;

// Reads bytes as the object file that name says it is: the kind comes from the name alone, so name
// must be one that yields a kind, such as war3map.w3a.
ObjectData ReadObjects(const std::string& name, const std::string& bytes)
{
    auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), bytes);
    if (auto* failure = std::get_if<ReadFailure>(&read)) {
        ADD_FAILURE() << Describe(*failure);
        // ADD_FAILURE records the failure but does not leave the function, and there is no
        // ObjectData to return, so the whole test program stops here.
        std::abort();
    }
    return std::get<ObjectData>(std::move(read));
}

// A version-2 ability file: A000 with its tips by level, its model and an editor suffix; a
// version-3 unit file: an original footman renamed inline, a custom hero with its tip.
std::string Abilities()
{
    MapFileWriter out;
    out.Int(2).Int(0).Int(1).Id("AHhb").Id("A000").Int(5);
    // An ability's change is written as field, type, level, a further number, value and a closing
    // number. The two tips differ in level, 1 and 2, and refer to different strings, so a lost
    // level shows up in the test.
    out.Id("atp1").Int(3).Int(1).Int(0).Text("TRIGSTR_006").Int(0);
    out.Id("atp1").Int(3).Int(2).Int(0).Text("TRIGSTR_7").Int(0);
    out.Id("amat").Int(3).Int(0).Int(0).Text("TRIGSTR_8").Int(0); // no text field: still a use
    out.Id("aart").Int(3).Int(0).Int(0).Text("BTNHolyBolt.blp").Int(0);
    out.Id("ansf").Int(3).Int(0).Int(0).Text("(Paladin)").Int(0);
    return out.Bytes();
}

// Unlike those of abilities, a unit's changes go straight from the type to the value, with no
// level between. Both tables are filled here: hfoo among the originals, H000 among the custom
// ones.
std::string Units()
{
    MapFileWriter out;
    out.Int(3).Int(1).Id("hfoo").Int(0).Int(1).Int(0).Int(1);
    // Exactly 1024 bytes, the first length at which an inline string is reported as an error.
    out.Id("unam").Int(3).Text(std::string(1024, 'n')).Int(0);
    out.Int(1).Id("Hpal").Id("H000").Int(1).Int(0).Int(2);
    out.Id("utip").Int(3).Text("TRIGSTR_006").Int(0);
    out.Id("ucun").Int(3).Text("Lumière,Ombre").Int(0);
    return out.Bytes();
}

// The whole text must match: prefix in capitals, then at least one digit and nothing after. The
// limit is on the value, not on the count of digits: thirteen digits with leading zeros give 12,
// while 12345678901, too big for 32 bits, gives nothing.
TEST(StringUsesTest, ReferencesNumbersWithLeadingZerosAndNothingElse)
{
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_006"), 6u);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_12"), 12u);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_0"), 0u);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_0000000000012"), 12u);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_"), std::nullopt);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_12 "), std::nullopt);
    EXPECT_EQ(TriggerStringNumber("trigstr_12"), std::nullopt);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_-1"), std::nullopt);
    EXPECT_EQ(TriggerStringNumber("TRIGSTR_12345678901"), std::nullopt);
}

TEST(StringUsesTest, EachStringHasItsPlacesKindsAndLevels)
{
    const ObjectData abilities = ReadObjects("war3map.w3a", Abilities());
    const ObjectData units = ReadObjects("war3mapSkin.w3u", Units());
    // The columns expected further down count from 1 and point at the opening quote: 22 on the
    // SetMapName line, 46 on the DisplayTextToForce line.
    const std::string script = "function config takes nothing returns nothing\n"
                               "    call SetMapName( \"TRIGSTR_001\" )\n"
                               "    call DisplayTextToForce(GetPlayersAll(), \"TRIGSTR_006\")\n"
                               "endfunction\n";
    const auto literals = ReadScriptStrings(script, ScriptLanguage::Jass);
    MapFileWriter info;
    // The texts are the map's name, author and description, in that order: a reference that
    // resolves, an inline text too long for its place, and a reference to a string the table
    // lacks.
    info.Int(18)
        .Int(1)
        .Int(6052)
        .Text("TRIGSTR_001")
        .Text(std::string(200, 'a'))
        .Text("TRIGSTR_099")
        .Text("");
    info.Zeros(32 + 16 + 8 + 4 + 1).Int(-1).Text("").Text("").Text("").Int(0);
    info.Text("").Text("").Text("");
    auto readInfo = ReadMapInfo("war3map.w3i", info.Bytes());
    // The streamed message is evaluated only when the assertion fails, which is also the only case
    // in which the variant holds a ReadFailure to get.
    ASSERT_TRUE(std::holds_alternative<MapInfo>(readInfo))
        << Describe(std::get<ReadFailure>(readInfo));

    // The lists expected below follow the order of these calls, so reordering them means
    // reordering the expectations.
    MapStringUses uses;
    uses.AddObjects(abilities);
    uses.AddObjects(units);
    uses.AddScript("war3map.j", literals);
    uses.AddInfo("war3map.w3i", std::get<MapInfo>(readInfo));

    std::vector<std::string> places;
    for (const StringUse* use : uses.UsesOf(6)) {
        // Each use of string 6 has a kind, so it can be dereferenced; the use of string 8 below
        // has none.
        places.push_back(DescribePlace(use->place) + " (" +
                         std::string(TextKindName(*use->place.kind)) + ")");
    }
    EXPECT_EQ(places, (std::vector<std::string>{
                          "war3map.w3a : A000, Tip, niveau 1 (titre-infobulle)",
                          "war3mapSkin.w3u : H000, Tip (titre-infobulle)",
                          "war3map.j:3:46, DisplayTextToForce (message)",
                      }));
    // A reference in a field that holds no text is still a use, but its place shows the raw field
    // id instead of a label and its kind is empty. The size is asserted first because the next
    // lines index element 0.
    ASSERT_EQ(uses.UsesOf(8).size(), 1u);
    EXPECT_EQ(DescribePlace(uses.UsesOf(8)[0]->place), "war3map.w3a : A000, amat");
    EXPECT_EQ(uses.UsesOf(8)[0]->place.kind, std::nullopt);
    ASSERT_EQ(uses.UsesOf(7).size(), 1u);
    EXPECT_EQ(uses.UsesOf(7)[0]->place.level, 2);
    std::vector<std::string> ofOne;
    for (const StringUse* use : uses.UsesOf(1)) {
        ofOne.push_back(DescribePlace(use->place));
    }
    EXPECT_EQ(ofOne, (std::vector<std::string>{"war3map.j:2:22, SetMapName",
                                               "war3map.w3i : nom de la carte"}));

    // Inline strings: text fields' values only, the model's path left out; the editor's own
    // suffix marked as such.
    std::vector<std::string> inlines;
    for (const StringUse& use : uses.Uses()) {
        // A use without a number is an inline string. The test on the place keeps out the map's
        // author, which is inline too but comes from the info.
        if (!use.number && use.place.where == StringPlace::Where::Object) {
            inlines.push_back(DescribePlace(use.place) +
                              (use.place.editorOnly ? " (éditeur)" : ""));
        }
    }
    EXPECT_EQ(inlines, (std::vector<std::string>{
                           "war3map.w3a : A000, EditorSuffix (éditeur)",
                           "war3mapSkin.w3u : hfoo, Name",
                           "war3mapSkin.w3u : H000, Casterupgradename",
                       }));

    // String 3 is in the table and nothing refers to it; 99 is referred to and not in the table.
    // String 8 raises no remark, since its use in amat counts.
    const std::vector<std::size_t> table = {1, 3, 6, 7, 8};
    std::vector<std::string> problems;
    for (const UseProblem& problem : uses.Problems(table)) {
        problems.push_back(std::string(LevelWord(problem.level)) + " : " + problem.message);
    }
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "erreur : war3mapSkin.w3u : hfoo, Name : chaîne en ligne de 1024 octets ; le jeu "
                  "ne charge pas une carte dont une chaîne en ligne atteint 1 024 octets",
                  "avertissement : war3map.w3i : auteur : 200 octets ; le jeu n'en garde que les "
                  "96 premiers",
                  "erreur : war3map.w3i : description : la table n'a pas de chaîne 99 ; le jeu "
                  "affiche « TRIGSTR_099 »",
                  "remarque : chaîne 3 inutilisée : aucune donnée de la carte n'y renvoie",
              }));
}

// The same kind of flaw is judged by where the text appears: a remark in a tooltip, an error in a
// message, and nothing where the text is not known to be shown.
TEST(StringUsesTest, InlineStringsAreReadAsTheGameReadsTheirPlacesKind)
{
    MapFileWriter units;
    units.Int(2).Int(0).Int(1).Id("Hpal").Id("H000").Int(3);
    // The color opens at the eighth character, after "Frappe " with its space, and is never
    // closed, hence the 1:8 expected below.
    units.Id("utip").Int(3).Text("Frappe |cffff0000fort").Int(0);
    units.Id("unsf").Int(3).Text("(|x éditeur)").Int(0);  // the editor's alone: not read
    units.Id("umdl").Int(3).Text("units\\|x.mdl").Int(0); // no text
    const ObjectData data = ReadObjects("war3map.w3u", units.Bytes());
    // Both literals contain |x, but only the one given to DisplayTextToForce is reported; Foo
    // gives its literal no known kind. The quote stands at column 28 of the script, and the |x at
    // column 3 within the literal.
    const auto literals = ReadScriptStrings("call DisplayTextToForce(f, \"a |x b\")\n"
                                            "call Foo(\"c |x d\")\n",
                                            ScriptLanguage::Jass);
    MapStringUses uses;
    uses.AddObjects(data);
    uses.AddScript("war3map.j", literals);
    std::vector<std::string> problems;
    // An empty table is enough: no text here is a reference, so no string can be missing, and none
    // can be unused.
    for (const UseProblem& problem : uses.Problems({})) {
        problems.push_back(std::string(LevelWord(problem.level)) + " : " + problem.message);
    }
    ASSERT_EQ(problems.size(), 2u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // wording after it free.
    EXPECT_EQ(problems[0].rfind("remarque : war3map.w3u : H000, Tip (1:8 du texte) : ", 0), 0u)
        << problems[0];
    EXPECT_EQ(problems[1].rfind("erreur : war3map.j:1:28, DisplayTextToForce (1:3 du texte) : ", 0),
              0u)
        << problems[1];
}

} // namespace
} // namespace tintomat
