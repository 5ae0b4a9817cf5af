// verifier --corriger on a map's strings, run as a script runs it, on tables, folders and
// archives the test makes: the certain fixes made in every string by its own kind, each told
// with its string at its place in the table, every other byte as it was.
#include "support/archive_maker.h"
#include "support/program_run.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tintomat {
namespace {

using test::FileText;

// String 1 lost a code's bar, string 2 has a doubled bar before "r", string 3 is sound; the
// hotkey of string 4 is no text to fix.
const std::string kTable = "STRING 1\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\n"
                           "Boule de cffffcc00feu|r\r\n}\r\n\r\n"
                           "STRING 2\r\n{\r\nUn\r\ntexte a||r\r\n}\r\n\r\n"
                           "STRING 3\r\n{Rien à dire}\r\n";
const std::string kFixed = "STRING 1\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\n"
                           "Boule de |cffffcc00feu|r\r\n}\r\n\r\n"
                           "STRING 2\r\n{\r\nUn\r\ntexte a|r\r\n}\r\n\r\n"
                           "STRING 3\r\n{Rien à dire}\r\n";

test::Outcome Tintomat(const std::vector<std::string>& arguments)
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments, {}, {});
}

struct Folder
{
    Folder()
    {
        char pattern[] = "/tmp/tintomat-fix-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path + "/" + name).parent_path());
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
    std::string path;
};

} // namespace

TEST(TableFix, EveryStringOfATableIsFixedAndTold)
{
    const Folder folder;
    folder.Write("war3map.wts", kTable);
    const std::string table = folder.path + "/war3map.wts";
    const test::Outcome fixed = Tintomat({"verifier", "--corriger", table});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(FileText(table), kFixed);
    EXPECT_EQ(fixed.out.rfind(table + ":4:10: corrigé: « | » ajouté (", 0), 0U) << fixed.out;
    EXPECT_NE(fixed.out.find(table + ":10:8: corrigé: « | » retiré ("), std::string::npos)
        << fixed.out;
    EXPECT_NE(fixed.out.find(") [chaîne 1]\n"), std::string::npos) << fixed.out;
    EXPECT_NE(fixed.out.find(") [chaîne 2]\n"), std::string::npos) << fixed.out;
    // Nothing left to fix: the table is not written again, nothing said.
    const auto written = std::filesystem::last_write_time(table);
    const test::Outcome again = Tintomat({"verifier", "--corriger", table});
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(std::filesystem::last_write_time(table), written);
}

// A folder's own table, and one of its languages when asked; nothing beside them.
TEST(TableFix, AFoldersTableAndItsLanguage)
{
    const Folder folder;
    folder.Write("war3map.wts", kTable);
    folder.Write("_Locales/frFR.w3mod/war3map.wts", kTable);
    // The folder's language, checked after, still has its errors: fixed only when asked.
    const test::Outcome own = Tintomat({"verifier", "--corriger", folder.path});
    EXPECT_EQ(own.status, 1) << own.err;
    EXPECT_NE(own.out.find(folder.path + "/_Locales/frFR.w3mod/war3map.wts:10:8: erreur"),
              std::string::npos)
        << own.out;
    EXPECT_EQ(FileText(folder.path + "/war3map.wts"), kFixed);
    EXPECT_EQ(FileText(folder.path + "/_Locales/frFR.w3mod/war3map.wts"), kTable);
    const test::Outcome french =
        Tintomat({"verifier", "--corriger", "--langue", "frFR", folder.path});
    EXPECT_EQ(french.status, 0) << french.err;
    EXPECT_EQ(FileText(folder.path + "/_Locales/frFR.w3mod/war3map.wts"), kFixed);
    EXPECT_NE(french.out.find(folder.path + "/_Locales/frFR.w3mod/war3map.wts:4:10: corrigé"),
              std::string::npos)
        << french.out;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::recursive_directory_iterator(folder.path)) {
        ++files;
    }
    EXPECT_EQ(files, 4U); // two tables, the language's folders
}

// An archive's table, written as a save is written: the other files as they were.
TEST(TableFix, AnArchivesTableIsWrittenAsASave)
{
    const Folder folder;
    const std::string map = folder.path + "/carte.w3x";
    test::MakeMap(map, {{"war3map.wts", kTable}, {"war3map.j", "function main takes nothing"}});
    const std::string before = FileText(map);
    const test::Outcome fixed = Tintomat({"verifier", "--corriger", map});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    const std::map<std::string, std::string> contents = test::Contents(map);
    ASSERT_EQ(contents.count("war3map.wts"), 1U);
    EXPECT_EQ(contents.at("war3map.wts"), kFixed);
    EXPECT_EQ(contents.at("war3map.j"), "function main takes nothing");
    EXPECT_NE(fixed.out.find(map + ":4:10: corrigé: « | » ajouté ("), std::string::npos)
        << fixed.out;
    // The map as it was kept beside it, as every save of an archive keeps it.
    EXPECT_EQ(FileText(map + ".bak"), before);
    // Nothing certain left: the archive is not written again.
    const test::Outcome again = Tintomat({"verifier", "--corriger", map});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(FileText(map + ".bak"), before);
}

} // namespace tintomat
