// A map's archive read as its folder is: the object data, the script and the info taken from the
// .w3x through the one adapter give each string the same field, kind and uses; a member that does
// not read is refused with the archive's name and its own.
#include "map_file_writer.h"
#include "support/archive_maker.h"
#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tintomat {
namespace {

test::Outcome Tintomat(const std::vector<std::string>& arguments)
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The same map twice: a folder and an archive of the same files.
class MapArchiveData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tintomat-archive-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base_ = pattern;
        std::filesystem::create_directory(Folder());
    }
    void TearDown() override { std::filesystem::remove_all(base_); }
    std::string Folder() const { return base_ + "/dossier"; }
    std::string Archive() const { return base_ + "/carte.w3x"; }
    void Make(const std::map<std::string, std::string>& files) const
    {
        for (const auto& [name, bytes] : files) {
            std::ofstream(Folder() + "/" + name, std::ios::binary) << bytes;
        }
        test::MakeMap(Archive(), files);
    }

private:
    std::string base_;
};

std::map<std::string, std::string> MapFiles()
{
    testing::MapFileWriter abilities;
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    abilities.Id("atp1").Int(3).Int(1).Int(0).Text("TRIGSTR_001").Int(0);
    abilities.Id("ahky").Int(3).Int(0).Int(0).Text("TRIGSTR_004").Int(0);
    abilities.Id("anam").Int(3).Int(0).Int(0).Text("TRIGSTR_009").Int(0);
    testing::MapFileWriter doodads;
    doodads.Int(2).Int(0).Int(1).Id("YTlb").Id("D000").Int(1);
    doodads.Id("dnam").Int(3).Int(0).Int(0).Text("TRIGSTR_005").Int(0);
    return {
        {"war3map.wts",
         "STRING 1\r\n// Units: H042 (X), Name (Name)\r\n{\r\nBoule |cffffcc00f|reu\r\n}\r\n"
         "STRING 2\r\n{\r\nUn message |cffff0000rouge\r\n}\r\n"
         "STRING 3\r\n{\r\nInutile\r\n}\r\n"
         "STRING 4\r\n{\r\nB\r\n}\r\n"
         "STRING 5\r\n// Doodads: D000 (Arbre), Name (Name)\r\n{\r\nArbre |cffff0000rouge\r\n}"
         "\r\n"},
        {"war3map.w3a", abilities.Bytes()},
        {"war3map.w3d", doodads.Bytes()},
        {"war3map.j", "function main takes nothing returns nothing\n"
                      "    call DisplayTextToForce(GetPlayersAll(), \"TRIGSTR_002\")\n"
                      "endfunction\n"},
    };
}

TEST_F(MapArchiveData, AnArchiveGivesItsStringsTheFieldsAndUsesItsFolderGives)
{
    Make(MapFiles());
    const test::Outcome folderList = Tintomat({"chaines", Folder()});
    const test::Outcome archiveList = Tintomat({"chaines", Archive()});
    EXPECT_EQ(archiveList.status, 0) << archiveList.err;
    EXPECT_NE(archiveList.out.find("1\tobjet\tA000\tTip\t1\ttitre-infobulle"), std::string::npos)
        << archiveList.out;
    EXPECT_NE(archiveList.out.find("5\tobjet\tD000\tName\t\tnom"), std::string::npos)
        << archiveList.out;
    EXPECT_EQ(archiveList.out, folderList.out);
    const test::Outcome folderJson = Tintomat({"chaines", "--json", Folder()});
    EXPECT_EQ(Tintomat({"chaines", "--json", Archive()}).out, folderJson.out);
    // Every use of a string, at its level where the file has levels.
    EXPECT_NE(
        folderJson.out.find("{\"numero\":1,\"objet\":\"A000\",\"champ\":\"Tip\",\"ou\":\"objet\","
                            "\"niveau\":1,\"genre\":\"titre-infobulle\""),
        std::string::npos)
        << folderJson.out;
    EXPECT_NE(folderJson.out.find(
                  "\"utilisations\":[{\"ou\":\"objet\",\"fichier\":\"war3map.w3a\",\"objet\":"
                  "\"A000\",\"champ\":\"Tip\",\"id\":\"atp1\",\"niveau\":1,\"genre\":"
                  "\"titre-infobulle\",\"editeur\":false}]"),
              std::string::npos);
    EXPECT_NE(folderJson.out.find("\"utilisations\":[{\"ou\":\"script\",\"fichier\":"
                                  "\"war3map.j\",\"ligne\":2,\"colonne\":46,\"appel\":"
                                  "\"DisplayTextToForce\",\"genre\":\"message\",\"editeur\":"
                                  "false}]"),
              std::string::npos);
    EXPECT_NE(folderJson.out.find("\"numero\":3,\"objet\":\"\",\"champ\":\"\",\"ou\":"
                                  "\"table\",\"niveau\":0"),
              std::string::npos);
    EXPECT_NE(folderJson.out.find("\"utilisations\":[],\"texte\":\"Inutile\""), std::string::npos);

    const test::Outcome folderCheck = Tintomat({"verifier", "--niveau", "remarque", Folder()});
    const test::Outcome archiveCheck = Tintomat({"verifier", "--niveau", "remarque", Archive()});
    EXPECT_EQ(archiveCheck.status, 1) << archiveCheck.err;
    EXPECT_NE(archiveCheck.out.find("chaîne 3 inutilisée"), std::string::npos) << archiveCheck.out;
    EXPECT_NE(archiveCheck.out.find("la table n'a pas de chaîne 9"), std::string::npos);
    EXPECT_EQ(archiveCheck.out, Replaced(folderCheck.out, Folder() + "/war3map.wts", Archive()));
}

// The PO file of a map with its data: each entry's context names the field and level the data
// gives, its comments the places that use it; imported back, the contexts match, and a file
// exported before levels were written still imports.
TEST_F(MapArchiveData, PoEntriesNameTheObjectFieldAndLevelTheDataGives)
{
    Make(MapFiles());
    const std::string po = Folder() + "/../carte.po";
    const test::Outcome exported = Tintomat({"chaines", Archive(), "--exporter-po", po});
    EXPECT_EQ(exported.status, 0) << exported.err;
    const std::string file = test::FileText(po);
    EXPECT_NE(file.find("#. war3map.w3a : A000, Tip, niveau 1\n#. Units: H042 (X), Name (Name)\n"
                        "msgctxt \"STRING 1 (A000 Tip 1)\""),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("#. war3map.j:2:46, DisplayTextToForce\n"
                        "msgctxt \"STRING 2 (war3map.j:2:46 DisplayTextToForce)\""),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("msgctxt \"STRING 3\"\n"), std::string::npos);

    const auto translated = [&](const std::string& context) {
        std::ofstream(po, std::ios::binary)
            << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
               "msgctxt \"" +
                   context +
                   "\"\nmsgid \"Boule |cffffcc00f|reu\"\n"
                   "msgstr \"Boule de |cffffcc00f|reu\"\n";
        return Tintomat({"chaines", Folder(), "--importer-po", po});
    };
    for (const std::string context :
         {"STRING 1 (A000 Tip 1)", "STRING 1 (A000 Tip)", "STRING 1 (H042 Name)"}) {
        const test::Outcome imported = translated(context);
        EXPECT_NE(imported.out.find("chaîne 1 : écrite"), std::string::npos)
            << context << "\n"
            << imported.out << imported.err;
        Make(MapFiles());
    }
    const test::Outcome wrongLevel = translated("STRING 1 (A000 Tip 2)");
    EXPECT_NE(wrongLevel.out.find("chaîne 1 : refusée : son contexte « STRING 1 (A000 Tip 2) » ne "
                                  "correspond pas"),
              std::string::npos)
        << wrongLevel.out << wrongLevel.err;
}

TEST_F(MapArchiveData, AMemberThatDoesNotReadIsRefusedWithTheArchivesNameAndItsOwn)
{
    std::map<std::string, std::string> files = MapFiles();
    files["war3map.w3u"] = testing::MapFileWriter().Int(2).Int(5).Bytes();
    Make(files);
    const test::Outcome checked = Tintomat({"verifier", Archive()});
    EXPECT_EQ(checked.status, 3);
    EXPECT_NE(checked.err.find(Archive() + " (war3map.w3u) : octet 4 : le nombre d'objets du jeu "
                                           "modifiés annonce 5"),
              std::string::npos)
        << checked.err;

    // A member whose block claims more than the archive holds: the archive is damaged, told
    // once, and the table's own check still runs.
    const std::string table = MapFiles()["war3map.wts"];
    std::ofstream(Archive(), std::ios::binary) << test::CraftedMap(
        {test::ListOf({"war3map.wts", "war3map.w3a"}),
         {"war3map.wts", table},
         {"war3map.w3a", MapFiles()["war3map.w3a"], 0x81000000, std::nullopt, 0x7FFFFFF0}});
    const test::Outcome damaged = Tintomat({"chaines", Archive()});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_NE(damaged.err.find(Archive() + " : l'archive est abîmée : war3map.w3a"),
              std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.out.find("1\ttable\tH042\tName\t\tnom"), std::string::npos) << damaged.out;
}

} // namespace
} // namespace tintomat
