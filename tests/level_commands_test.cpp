// The command line on an object's levels: `verifier` tells the placeholders' problems of a map
// folder, `niveaux` prints each level's tooltips with their values and writes the levels made
// from level 1, `apercu --carte` draws one level's tooltip; a map folder and a .w3x archive
// alike, both the test's own.
#include "map_file_writer.h"
#include "support/archive_maker.h"
#include "support/program_run.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tintomat {
namespace {

using test::Outcome;
using testing::MapFileWriter;

// The built program.
Outcome RunProgram(const std::vector<std::string>& arguments)
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

MapFileWriter& Real(MapFileWriter& out, float value)
{
    std::int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return out.Int(bits);
}

// An ability of three levels whose damage the map sets at levels 1 and 2, its titles and bodies
// in the table, level 3's body reading level 2's damage, and a Blizzard the map changes: as a
// folder's files, or in a .w3x archive.
struct LevelsMap
{
    explicit LevelsMap(bool archived)
    {
        char pattern[] = "/tmp/tintomat-niveaux-XXXXXX";
        folder = mkdtemp(pattern);
        std::map<std::string, std::string> files;
        files["war3map.wts"] =
            "STRING 1\r\n{\r\nTempête - niveau 1\r\n}\r\n"
            "STRING 2\r\n{\r\nTempête - niveau 2\r\n}\r\n"
            "STRING 3\r\n{\r\nTempête - niveau 3\r\n}\r\n"
            "STRING 4\r\n{\r\nInflige <A000,DataB1> dégâts en 3 vagues, portée "
            "<A000,Rng1>.\r\n}\r\n"
            "STRING 5\r\n{\r\nInflige <A000,DataB2> dégâts en 4 vagues, portée "
            "<A000,Rng2>.\r\n}\r\n"
            "STRING 6\r\n{\r\nInflige <A000,DataB2> soins, portée <A000,Rng3>.\r\n}\r\n";
        MapFileWriter abilities;
        abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(9);
        abilities.Id("alev").Int(0).Int(0).Int(0).Int(3).Int(0);
        Real(abilities.Id("Hbz2").Int(1).Int(1).Int(2), 75.0f).Int(0);
        Real(abilities.Id("Hbz2").Int(1).Int(2).Int(2), 110.0f).Int(0);
        for (int level = 1; level <= 3; ++level) {
            abilities.Id("atp1").Int(3).Int(level).Int(0);
            abilities.Text("TRIGSTR_00" + std::to_string(level)).Int(0);
            abilities.Id("aub1").Int(3).Int(level).Int(0);
            abilities.Text("TRIGSTR_00" + std::to_string(level + 3)).Int(0);
        }
        files["war3map.w3a"] = abilities.Bytes();
        if (archived) {
            path = folder + "/Tempete.w3x";
            test::MakeMap(path, files);
            return;
        }
        path = folder;
        for (const auto& [name, bytes] : files) {
            std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
        }
    }
    ~LevelsMap() { std::filesystem::remove_all(folder); }

    bool Archived() const { return path != folder; }
    // The map's table as it now stands.
    std::string Table() const
    {
        return Archived() ? test::Contents(path).at("war3map.wts")
                          : ReadFile(folder + "/war3map.wts");
    }

    std::string folder;
    std::string path; // what the commands are given
};

// Each case on a map folder and on an archive.
class LevelCommands : public ::testing::TestWithParam<bool>
{
};

INSTANTIATE_TEST_SUITE_P(FolderAndArchive, LevelCommands, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Archive" : "Folder";
                         });

TEST_P(LevelCommands, CheckTellsThePlaceholdersProblemsAcrossLevels)
{
    const LevelsMap map(GetParam());
    const Outcome checked = RunProgram({"verifier", map.path});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find(":21:1: avertissement: A000, Ubertip, niveau 3 : le "
                               "texte diffère du "
                               "niveau 1 par plus que ses nombres : « soins, » au lieu de "
                               "« dégâts en 3 vagues, »"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find(": avertissement: A000, Ubertip, niveau 3 : « <A000,DataB2> » lit "
                               "les valeurs du niveau 2"),
              std::string::npos)
        << checked.out;
}

TEST_P(LevelCommands, LevelsArePrintedWithTheirValues)
{
    const LevelsMap map(GetParam());
    const Outcome printed = RunProgram({"niveaux", map.path, "A000"});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out,
              "A000 (AHbz), niveau 1\nTitre : Tempête - niveau 1\nInflige 75 dégâts en 3 vagues, "
              "portée Rng1.\n\n"
              "A000 (AHbz), niveau 2\nTitre : Tempête - niveau 2\nInflige 110 dégâts en 4 vagues, "
              "portée Rng2.\n\n"
              "A000 (AHbz), niveau 3\nTitre : Tempête - niveau 3\nInflige 110 soins, portée "
              "Rng3.\n\n"
              "Rng1 : valeur de l'objet d'origine AHbz, que la carte ne change pas\n"
              "Rng2 : valeur de l'objet d'origine AHbz, que la carte ne change pas\n"
              "Rng3 : valeur de l'objet d'origine AHbz, que la carte ne change pas\n");
    const Outcome unknown = RunProgram({"niveaux", map.path, "A009"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("la carte n'a pas d'objet A009"), std::string::npos);
}

TEST_P(LevelCommands, TheModelWritesTheLevelsFromLevelOne)
{
    const LevelsMap map(GetParam());
    const Outcome written = RunProgram({"niveaux", "--modele", map.path, "A000"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "niveau 2, Tip : chaîne 2 écrite\n"
                           "niveau 2, Ubertip : chaîne 5 écrite\n"
                           "niveau 3, Tip : chaîne 3 écrite\n"
                           "niveau 3, Ubertip : chaîne 6 écrite\n"
                           "Nombres tapés à la main, laissés tels quels : 1, 3\n");
    const std::string table = map.Table();
    EXPECT_NE(table.find("STRING 6\r\n{\r\nInflige <A000,DataB3> dégâts en 3 vagues, portée "
                         "<A000,Rng3>.\r\n}"),
              std::string::npos)
        << table;
    // An archive is the author's work: the map as it was is kept beside it.
    EXPECT_EQ(std::filesystem::exists(map.path + ".bak"), map.Archived());
    // The hand-typed level of the title is the author's to change.
    EXPECT_NE(table.find("STRING 3\r\n{\r\nTempête - niveau 1\r\n}"), std::string::npos);
    // Written again, nothing changes.
    const Outcome again = RunProgram({"niveaux", "--modele", map.path, "A000"});
    EXPECT_NE(again.out.find("niveau 3, Ubertip : déjà ainsi"), std::string::npos) << again.out;
    EXPECT_EQ(map.Table(), table);
}

TEST_P(LevelCommands, PreviewDrawsOneLevelOfTheMapsTooltip)
{
    const LevelsMap map(GetParam());
    const Outcome drawn = RunProgram({"apercu", "--carte", map.path, "--objet", "A000", "--niveau",
                                      "2", "--couleurs", "jamais"});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "Tempête - niveau 2\nInflige 110 dégâts en 4 vagues, portée Rng2.\n");
    const Outcome beyond =
        RunProgram({"apercu", "--carte", map.path, "--objet", "A000", "--niveau", "4"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("A000 n'a pas de niveau 4 : 3 niveaux"), std::string::npos)
        << beyond.err;
}

} // namespace
} // namespace tintomat
