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
    // The problems name the file they were found in: the table in the folder, the archive itself.
    EXPECT_EQ(Tintomat({"chaines", "--json", Archive()}).out,
              Replaced(folderJson.out, Folder() + "/war3map.wts", Archive()));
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
        return Tintomat({"chaines", Folder(), "--source", "--importer-po", po});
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

std::string InlineAbilities(const std::string& tip)
{
    testing::MapFileWriter abilities;
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(2);
    abilities.Id("atp1").Int(3).Int(2).Int(0).Text(tip).Int(0);
    abilities.Id("aart").Int(3).Int(0).Int(0).Text("icone.blp").Int(0);
    return abilities.Bytes();
}

// A string the object data holds itself: listed by its name with its level, checked by its
// field's kind, written, replaced in the object file with every other byte kept, in a folder and
// in an archive (its original kept as .bak); one of 1024 bytes or a script's literal refused.
TEST_F(MapArchiveData, InlineStringsAreListedCheckedAndReplacedByteForByte)
{
    std::map<std::string, std::string> files = MapFiles();
    files["war3map.w3a"] = InlineAbilities("Boule |cffff0000rouge");
    files["war3map.j"] = "function main takes nothing returns nothing\n"
                         "    call DisplayTextToForce(GetPlayersAll(), \"Bonjour\")\n"
                         "endfunction\n";
    Make(files);
    for (const std::string& map : {Folder(), Archive()}) {
        const test::Outcome listed = Tintomat({"chaines", map});
        EXPECT_NE(listed.out.find("\nwar3map.w3a:A000:Tip:2\tobjet\tA000\tTip\t2\ttitre-"
                                  "infobulle\t21\t0\t0\tBoule rouge\n"),
                  std::string::npos)
            << listed.out;
        EXPECT_NE(listed.out.find("\nwar3map.j:2:46\tscript\twar3map.j:2:46\tDisplayTextToForce\t"
                                  "\tmessage\t7\t0\t0\tBonjour\n"),
                  std::string::npos);
        // The icon's path is no text.
        EXPECT_EQ(listed.out.find("icone"), std::string::npos);
        const test::Outcome json = Tintomat({"chaines", "--json", map});
        EXPECT_NE(json.out.find("{\"nom\":\"war3map.w3a:A000:Tip:2\",\"objet\":\"A000\","
                                "\"champ\":\"Tip\",\"ou\":\"objet\",\"niveau\":2,\"genre\":"
                                "\"titre-infobulle\",\"octets\":21,\"erreurs\":0,"
                                "\"avertissements\":0,\"remarques\":1,\"modifiable\":true"),
                  std::string::npos)
            << json.out;
        EXPECT_NE(json.out.find(",\"texte\":\"Boule |cffff0000rouge\"}"), std::string::npos);
        // With only the strings that have an error or a warning: the remark alone is none.
        const test::Outcome problems = Tintomat({"chaines", "--problemes", map});
        EXPECT_EQ(problems.out.find("war3map.w3a:A000:Tip:2"), std::string::npos) << problems.out;
        const test::Outcome checked = Tintomat({"verifier", "--niveau", "remarque", map});
        EXPECT_NE(checked.out.find("remarque: war3map.w3a : A000, Tip, niveau 2 (1:7 du texte) : "
                                   "couleur jamais fermée"),
                  std::string::npos)
            << checked.out;
        EXPECT_EQ(Tintomat({"chaines", "--texte", "war3map.w3a:A000:atp1:2", map}).out,
                  "Boule |cffff0000rouge");

        const std::string fresh = Folder() + "/../neuf.txt";
        std::ofstream(fresh, std::ios::binary) << "Boule de |cffffcc00f|reu\r\n";
        const test::Outcome replaced =
            Tintomat({"chaines", "--remplacer", "war3map.w3a:A000:Tip:2", map, fresh});
        EXPECT_EQ(replaced.status, 0) << replaced.err;
        const std::string now = map == Folder() ? test::FileText(Folder() + "/war3map.w3a")
                                                : test::Contents(Archive())["war3map.w3a"];
        EXPECT_EQ(now, InlineAbilities("Boule de |cffffcc00f|reu"));

        std::ofstream(fresh, std::ios::binary) << std::string(1024, 'x');
        const test::Outcome tooLong =
            Tintomat({"chaines", "--remplacer", "war3map.w3a:A000:Tip:2", map, fresh});
        EXPECT_EQ(tooLong.status, 2);
        EXPECT_NE(tooLong.err.find("1024"), std::string::npos) << tooLong.err;
        const test::Outcome script =
            Tintomat({"chaines", "--remplacer", "war3map.j:2:46", map, fresh});
        EXPECT_EQ(script.status, 2);
        EXPECT_NE(script.err.find("lus, jamais réécrits"), std::string::npos) << script.err;
        const test::Outcome unknown =
            Tintomat({"chaines", "--remplacer", "war3map.w3a:A000:Tip:3", map, fresh});
        EXPECT_EQ(unknown.status, 2);
        EXPECT_NE(
            unknown.err.find("la carte n'a pas de chaîne en ligne « war3map.w3a:A000:Tip:3 »"),
            std::string::npos)
            << unknown.err;
    }
    EXPECT_TRUE(std::filesystem::exists(Archive() + ".bak"));
    EXPECT_EQ(test::Contents(Archive())["war3map.wts"], MapFiles()["war3map.wts"]);
    EXPECT_EQ(test::Contents(Archive())["war3map.j"], files["war3map.j"]);
}

// An object file the archive's list forgets is still read and replaced by its name, every
// other file kept; a folder's object file that is a link is replaced at the link's end, the
// link kept, as an editor saves a linked file.
TEST_F(MapArchiveData, AnUnlistedOrLinkedObjectFileIsReplacedWhereItIs)
{
    const std::string tip = "Boule |cffff0000rouge";
    const std::string fresh = Folder() + "/../neuf.txt";
    std::ofstream(fresh, std::ios::binary) << "Boule de feu";
    {
        std::ofstream(Archive(), std::ios::binary)
            << test::CraftedMap({test::ListOf({"war3map.wts"}),
                                 {"war3map.wts", MapFiles()["war3map.wts"]},
                                 {"war3map.w3a", InlineAbilities(tip)}});
    }
    const test::Outcome listed = Tintomat({"chaines", Archive()});
    EXPECT_NE(listed.out.find("\nwar3map.w3a:A000:Tip:2\t"), std::string::npos)
        << listed.out << listed.err;
    const test::Outcome archived =
        Tintomat({"chaines", "--remplacer", "war3map.w3a:A000:Tip:2", Archive(), fresh});
    EXPECT_EQ(archived.status, 0) << archived.err;
    EXPECT_EQ(test::Contents(Archive()), (std::map<std::string, std::string>{
                                             {"war3map.wts", MapFiles()["war3map.wts"]},
                                             {"war3map.w3a", InlineAbilities("Boule de feu")}}));

    const std::string end = Folder() + "/../capacites.w3a";
    std::ofstream(end, std::ios::binary) << InlineAbilities(tip);
    std::ofstream(Folder() + "/war3map.wts", std::ios::binary) << MapFiles()["war3map.wts"];
    std::filesystem::create_symlink("../capacites.w3a", Folder() + "/war3map.w3a");
    const test::Outcome linked =
        Tintomat({"chaines", "--remplacer", "war3map.w3a:A000:Tip:2", Folder(), fresh});
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_TRUE(std::filesystem::is_symlink(Folder() + "/war3map.w3a"));
    EXPECT_EQ(test::FileText(end), InlineAbilities("Boule de feu"));
}

// comparer takes each string's field from the source map's data: a translated string the data
// shows as a hotkey is checked as one (its comment says a name), and its problems name the
// data's field and level.
TEST_F(MapArchiveData, CompareTakesTheFieldsFromTheSourceMapsData)
{
    std::map<std::string, std::string> files = MapFiles();
    Make(files);
    const std::string locale = Folder() + "/_Locales/frFR.w3mod";
    std::filesystem::create_directories(locale);
    std::string translated = files["war3map.wts"];
    translated.replace(translated.find("{\r\nB\r\n}"), 8, "{\r\nBo\r\n}");
    translated.replace(translated.find("Boule |cffffcc00f|reu"), 21, "Boule |cffffcc00g|reu");
    std::ofstream(locale + "/war3map.wts", std::ios::binary) << translated;
    const test::Outcome compared = Tintomat({"comparer", "--langue", "frFR", Folder()});
    EXPECT_EQ(compared.status, 1) << compared.err;
    EXPECT_NE(compared.out.find("une touche de raccourci est un seul caractère"), std::string::npos)
        << compared.out;
    EXPECT_NE(compared.out.find("[chaîne 1, A000 Tip, niveau 1]"), std::string::npos)
        << compared.out;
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
