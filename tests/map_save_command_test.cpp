// The command line's saves of a map's archive, run as a script runs them, on maps the test makes:
// damaged archives and pipes refused with their statuses, saves at the same moment, saves
// stopped by a signal, signed, read-only and linked maps.
#include "support/archive_maker.h"
#include "support/program_run.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintomat {
namespace {

using test::Contents;
using test::FileText;

const std::string kTable = "STRING 1\r\n{\r\nun\r\n}\r\n\r\nSTRING 2\r\n{\r\ndeux\r\n}\r\n";

test::Outcome Tintomat(const std::vector<std::string>& arguments, const std::string& input = {},
                       const std::function<void()>& inChild = {})
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments, input, inChild);
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder of the test's own, open to every user, with a TMPDIR of its own inside for the saves'
// work.
class MapSaveCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tintomat-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base_ = pattern;
        folder_ = base_ + "/cartes";
        scratch_ = base_ + "/tmp";
        std::filesystem::create_directory(folder_);
        std::filesystem::create_directory(scratch_);
        for (const std::string& open : {base_, folder_, scratch_}) {
            ASSERT_EQ(chmod(open.c_str(), open == scratch_ ? 01777 : 0755), 0);
        }
        setenv("TMPDIR", scratch_.c_str(), 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(Names(scratch_).empty()) << "a save left its work behind";
        unsetenv("TMPDIR");
        chmod(folder_.c_str(), 0755);
        std::filesystem::remove_all(base_);
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    std::string Folder() const { return folder_; }
    std::string Scratch() const { return scratch_; }

private:
    std::string base_;
    std::string folder_;
    std::string scratch_;
};

// A damaged archive, or a pipe under a map's name, is refused at once with the status of
// what cannot be read; a damaged file found by a save too.
TEST_F(MapSaveCommand, DamagedArchivesAndPipesEndWithTheStatusOfAnUnreadableFile)
{
    const std::string crash = Path("crash.w3x");
    std::ofstream(crash, std::ios::binary)
        << test::CraftedMap({test::ListOf({"war3map.wts"}),
                             {"war3map.wts", kTable, 0x81000000, std::nullopt, 0x7FFFFFF0}});
    const test::Outcome read = Tintomat({"chaines", "--texte", "2", crash});
    EXPECT_EQ(read.status, 3) << read.err;
    EXPECT_NE(read.err.find(crash + " : l'archive est abîmée : war3map.wts dit occuper"),
              std::string::npos)
        << read.err;

    const std::string pipe = Path("tube.w3x");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const test::Outcome piped = Tintomat({"chaines", pipe});
    EXPECT_EQ(piped.status, 3);
    EXPECT_NE(piped.err.find("un périphérique, un tube ou une prise"), std::string::npos)
        << piped.err;

    const std::string member = Path("membre.w3x");
    const std::string damaged =
        test::CraftedMap({test::ListOf({"war3map.wts", "war3map.j"}),
                          {"war3map.wts", kTable},
                          {"war3map.j", "function main", 0x80000200, 0x7FFFFF00}});
    std::ofstream(member, std::ios::binary) << damaged;
    const test::Outcome saved = Tintomat({"chaines", "--remplacer", "1", member, "-"}, "neuf");
    EXPECT_EQ(saved.status, 3) << saved.err;
    EXPECT_NE(saved.err.find("l'archive est abîmée : war3map.j dit faire"), std::string::npos)
        << saved.err;
    EXPECT_EQ(FileText(member), damaged);
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"crash.w3x", "membre.w3x", "tube.w3x"}));
}

// Two saves of the same map at the same moment: each edit kept, or a save refused saying
// another program is writing the map; never both told a success with one edit gone.
TEST_F(MapSaveCommand, SavesAtTheSameMomentKeepBothEditsOrRefuseOne)
{
    const std::string archive = Path("carte.w3x");
    test::MakeMap(archive, {{"war3map.wts", kTable}, {"war3mapMap.blp", std::string(200000, 'c')}});
    const std::string folder = Path("dossier.w3x");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/war3map.wts", std::ios::binary) << kTable;
    for (const std::string& map : {archive, folder}) {
        const auto table = [&] {
            return map == archive ? Contents(map).at("war3map.wts")
                                  : FileText(map + "/war3map.wts");
        };
        for (int round = 0; round < 3; ++round) {
            pid_t children[2];
            std::string told[2];
            for (int i = 0; i < 2; ++i) {
                const std::string text = Path("texte") + std::to_string(i);
                std::ofstream(text) << "edit " << round << "." << i;
                told[i] = Path("erreurs") + std::to_string(i);
                const std::string errors = told[i];
                children[i] = test::StartProgram(
                    TINTOMAT_EXECUTABLE,
                    {"chaines", "--remplacer", std::to_string(i + 1), map, text}, [errors] {
                        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                        dup2(fd, 2);
                    });
            }
            const int statuses[2] = {test::WaitForProgram(children[0]),
                                     test::WaitForProgram(children[1])};
            const std::string now = table();
            for (int i = 0; i < 2; ++i) {
                const std::string edit = "edit " + std::to_string(round) + "." + std::to_string(i);
                if (statuses[i] == 0) {
                    EXPECT_NE(now.find(edit), std::string::npos) << map << " lost " << edit;
                    continue;
                }
                EXPECT_EQ(statuses[i], 4) << FileText(told[i]);
                EXPECT_NE(FileText(told[i]).find("un autre programme est en train de "
                                                 "l'enregistrer"),
                          std::string::npos)
                    << FileText(told[i]);
            }
        }
    }
}

// A save stopped by a signal removes what it made, beside the map and in its own folder, then
// ends by that signal; the map is as it was.
TEST_F(MapSaveCommand, AStoppedSaveLeavesNothingBehind)
{
    const std::string map = Path("carte.w3x");
    std::string big;
    unsigned seed = 1;
    for (int i = 0; i < (3 << 20); ++i) {
        seed = seed * 1103515245U + 12345U;
        big += static_cast<char>(seed >> 16);
    }
    test::MakeMap(map, {{"war3map.wts", kTable}, {"war3mapMap.blp", big}});
    const std::string original = FileText(map);
    const std::string text = Path("texte");
    std::ofstream(text) << "neuf";
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        const pid_t child =
            test::StartProgram(TINTOMAT_EXECUTABLE, {"chaines", "--remplacer", "1", map, text},
                               [stop] { signal(stop, SIG_DFL); });
        // Stopped once its work has begun: a copy of the map in its own folder.
        bool seen = false;
        for (int wait = 0; wait < 20000 && !seen; ++wait) {
            for (const std::string& work : Names(Scratch())) {
                seen = seen || std::filesystem::exists(Scratch() + "/" + work + "/carte.w3x");
            }
            if (!seen) {
                usleep(200);
            }
        }
        EXPECT_TRUE(seen) << "no save under way was seen";
        kill(child, stop);
        EXPECT_EQ(test::WaitForProgram(child), 128 + stop);
        EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"carte.w3x", "texte"}))
            << "signal " << stop << " left a file behind";
        EXPECT_TRUE(Names(Scratch()).empty()) << "signal " << stop << " left its work behind";
        EXPECT_EQ(FileText(map), original);
    }
}

// What a save cannot do is told in words: a signed map loses its signature (said before, on
// standard error, and done), a read-only map is said to be one, a folder that cannot be
// written is named by its path.
TEST_F(MapSaveCommand, SignedReadOnlyAndUnwritableMapsAreTold)
{
    const std::string map = Path("carte.w3x");
    test::MakeMap(map, {{"war3map.wts", kTable}});
    std::ofstream(map, std::ios::binary | std::ios::app) << "NGIS" << std::string(256, 'S');
    const test::Outcome signedSave = Tintomat({"chaines", "--remplacer", "1", map, "-"}, "neuf");
    EXPECT_EQ(signedSave.status, 0) << signedSave.err;
    EXPECT_EQ(signedSave.err,
              "tintomat: " + map + " : la carte est signée ; l'enregistrer retire sa signature\n");
    EXPECT_NE(Contents(map).at("war3map.wts").find("neuf"), std::string::npos);
    EXPECT_EQ(FileText(map).find("NGIS"), std::string::npos);
    std::filesystem::remove(map + ".bak");

    ASSERT_EQ(chmod(map.c_str(), 0444), 0);
    const std::string before = FileText(map);
    const test::Outcome readOnly = Tintomat({"chaines", "--remplacer", "1", map, "-"}, "autre");
    EXPECT_EQ(readOnly.status, 4);
    EXPECT_EQ(readOnly.err, "tintomat: " + map + " : le fichier est en lecture seule\n");
    EXPECT_EQ(FileText(map), before);

    // A user who may write the map but not its folder, naming the map from inside the folder.
    ASSERT_EQ(chmod(map.c_str(), 0644), 0);
    ASSERT_EQ(chown(map.c_str(), 65534, 65534), geteuid() == 0 ? 0 : -1);
    if (geteuid() != 0) {
        GTEST_SKIP() << "another user is needed to own the map";
    }
    // The program itself must be within that user's reach: a build under root's own folder
    // (0700) is not.
    const test::Outcome reachable = Tintomat({"--version"}, "", [] {
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(126);
        }
    });
    if (reachable.status != 0) {
        GTEST_SKIP() << "the program is out of the other user's reach here";
    }
    ASSERT_EQ(chmod(Folder().c_str(), 0555), 0);
    const std::string folder = Folder();
    const test::Outcome unwritable =
        Tintomat({"chaines", "--remplacer", "1", "carte.w3x", "-"}, "autre", [folder] {
            if (chdir(folder.c_str()) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(126);
            }
        });
    EXPECT_EQ(unwritable.status, 4);
    EXPECT_EQ(unwritable.err, "tintomat: " + folder + " : permission refusée\n");
    EXPECT_EQ(FileText(map), before);
}

// A PO file that translates string 1 of the map from `id` into `text`.
std::string PoOf(const std::string& id, const std::string& text)
{
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
           "msgctxt \"STRING 1\"\nmsgid \"" +
           id + "\"\nmsgstr \"" + text + "\"\n";
}

// An import writes the map as --remplacer does: a signed map told, a damaged one refused with
// the status of what cannot be read, and the map held from reading its table to the rename, so
// that a save at the same moment is kept or refused, never overwritten by the import's older
// reading.
TEST_F(MapSaveCommand, AnImportSavesTheMapAsAReplaceSavesIt)
{
    const std::string po = Path("fr.po");
    const std::string map = Path("carte.w3x");
    test::MakeMap(map, {{"war3map.wts", kTable}});
    std::ofstream(map, std::ios::binary | std::ios::app) << "NGIS" << std::string(256, 'S');
    std::ofstream(po, std::ios::binary) << PoOf("un", "uno");
    const test::Outcome signedImport = Tintomat({"chaines", map, "--source", "--importer-po", po});
    EXPECT_EQ(signedImport.status, 0) << signedImport.err;
    EXPECT_EQ(signedImport.err,
              "tintomat: " + map + " : la carte est signée ; l'enregistrer retire sa signature\n");
    EXPECT_NE(Contents(map).at("war3map.wts").find("uno"), std::string::npos);
    EXPECT_EQ(FileText(map).find("NGIS"), std::string::npos);
    std::filesystem::remove(map + ".bak");

    const std::string member = Path("membre.w3x");
    const std::string damaged =
        test::CraftedMap({test::ListOf({"war3map.wts", "war3map.j"}),
                          {"war3map.wts", kTable},
                          {"war3map.j", "function main", 0x80000200, 0x7FFFFF00}});
    std::ofstream(member, std::ios::binary) << damaged;
    std::ofstream(po, std::ios::binary) << PoOf("un", "uno");
    const test::Outcome unreadable = Tintomat({"chaines", member, "--source", "--importer-po", po});
    EXPECT_EQ(unreadable.status, 3) << unreadable.err;
    EXPECT_NE(unreadable.err.find("l'archive est abîmée : war3map.j dit faire"), std::string::npos)
        << unreadable.err;
    EXPECT_EQ(FileText(member), damaged);

    std::string one = "uno";
    for (int round = 0; round < 4; ++round) {
        const std::string imported = "import " + std::to_string(round);
        const std::string replaced = "edit " + std::to_string(round);
        std::ofstream(po, std::ios::binary) << PoOf(one, imported);
        const std::string text = Path("texte");
        std::ofstream(text) << replaced;
        const std::vector<std::vector<std::string>> runs = {
            {"chaines", map, "--source", "--importer-po", po},
            {"chaines", "--remplacer", "2", map, text}};
        pid_t children[2];
        std::string told[2];
        for (int i = 0; i < 2; ++i) {
            told[i] = Path("erreurs") + std::to_string(i);
            const std::string errors = told[i];
            children[i] = test::StartProgram(
                TINTOMAT_EXECUTABLE, runs[static_cast<std::size_t>(i)], [errors] {
                    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                    dup2(fd, 2);
                });
        }
        const int statuses[2] = {test::WaitForProgram(children[0]),
                                 test::WaitForProgram(children[1])};
        const std::string now = Contents(map).at("war3map.wts");
        const std::string edits[2] = {imported, replaced};
        for (int i = 0; i < 2; ++i) {
            if (statuses[i] == 0) {
                EXPECT_NE(now.find(edits[i]), std::string::npos) << "lost " << edits[i];
                continue;
            }
            EXPECT_EQ(statuses[i], 4) << FileText(told[i]);
            EXPECT_NE(FileText(told[i]).find("un autre programme est en train de l'enregistrer"),
                      std::string::npos)
                << FileText(told[i]);
        }
        if (statuses[0] == 0) {
            one = imported;
        }
    }
}

// A symbolic link to a map, saved: the link stays, the map at its end takes the edit.
TEST_F(MapSaveCommand, ALinkToAMapStaysALink)
{
    const std::string map = Path("carte.w3x");
    test::MakeMap(map, {{"war3map.wts", kTable}});
    const std::string link = Path("lien.w3x");
    ASSERT_EQ(symlink("carte.w3x", link.c_str()), 0);
    const test::Outcome saved = Tintomat({"chaines", "--remplacer", "2", link, "-"}, "neuf");
    EXPECT_EQ(saved.status, 0) << saved.err;
    struct stat status
    {
    };
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_NE(Contents(map).at("war3map.wts").find("neuf"), std::string::npos);
    EXPECT_EQ(Names(Folder()),
              (std::vector<std::string>{"carte.w3x", "carte.w3x.bak", "lien.w3x"}));
}

} // namespace
} // namespace tintomat
