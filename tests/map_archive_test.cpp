// A map's archive read and written back through the program's one adapter of StormLib, on
// small archives the test makes itself, with the 512-byte header a map has before its archive.
#include "platform/maps/map_archive.h"
#include "platform/maps/map_member.h"
#include "platform/maps/map_table.h"
#include "support/archive_maker.h"

#include <QTemporaryDir>
#include <StormLib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tintomat {
namespace {

using test::Contents;
using test::FileText;

void MakeMap(const std::string& path, const std::map<std::string, std::string>& files,
             bool listed = true)
{
    test::MakeMap(path, files, {.listed = listed});
}

const std::string kTable = "STRING 1\r\n{\r\nÉpée de |cffff0000feu|r\r\n}\r\n";

// The length given for war3map.w3i is 4 + 7 + 1 = 12 bytes; without it the string would end at its
// first zero, after one byte. The 20000 bytes of war3mapMap.blp span five sectors of 0x1000 (4096)
// bytes.
const std::map<std::string, std::string> kMap = {
    {"war3map.wts", kTable},
    {"war3map.j", "function main takes nothing returns nothing\r\nendfunction\r\n"},
    {"war3map.w3i", std::string("\x19\0\0\0binaire\xFF", 12)},
    {"war3mapMap.blp", std::string(20000, '\x7F')},
};

TEST(MapArchive, TheTableIsReadAndReplacedTheOtherFilesKept)
{
    QTemporaryDir folder;
    const std::string map = folder.filePath(QStringLiteral("carte.w3x")).toStdString();
    MakeMap(map, kMap);
    const std::string original = FileText(map);
    const Given<MapTable, FileError> table = ReadMapTable(QString::fromStdString(map), {});
    ASSERT_TRUE(table) << table.refusal().reason.toStdString();
    EXPECT_TRUE(table->archived);
    EXPECT_EQ(table->bytes, kTable);

    const std::string edited = "STRING 1\r\n{\r\nHache de glace\r\n}\r\n";
    const std::optional<FileError> failed = WriteMapTable(*table, edited);
    ASSERT_FALSE(failed) << failed->reason.toStdString();
    std::map<std::string, std::string> meant = kMap;
    meant["war3map.wts"] = edited;
    EXPECT_EQ(Contents(map), meant);
    EXPECT_EQ(FileText(map).substr(0, 4), "HM3W");
    // The original kept beside it, the last backup replaced.
    EXPECT_EQ(FileText(map + ".bak"), original);
    ASSERT_FALSE(WriteMapTable(*table, kTable));
    EXPECT_EQ(Contents(map + ".bak"), meant);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              2);
}

// Anything that fails on the way leaves the map as it was, and nothing beside it.
TEST(MapArchive, AFailureOnTheWayLeavesTheMapWhole)
{
    QTemporaryDir folder;
    const std::string map = folder.filePath(QStringLiteral("carte.w3x")).toStdString();
    MakeMap(map, kMap);
    const std::string original = FileText(map);
    // The backup cannot take its place: a folder stands under its name.
    std::filesystem::create_directory(map + ".bak");
    const Given<MapTable, FileError> table = ReadMapTable(QString::fromStdString(map), {});
    ASSERT_TRUE(table);
    const std::optional<FileError> failed = WriteMapTable(*table, "STRING 1\r\n{\r\nx\r\n}\r\n");
    ASSERT_TRUE(failed);
    EXPECT_EQ(FileText(map), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              2);
}

TEST(MapArchive, ProtectedAndOtherArchivesAreRefused)
{
    QTemporaryDir folder;
    const std::string hidden = folder.filePath(QStringLiteral("protegee.w3x")).toStdString();
    MakeMap(hidden, kMap, false);
    const std::string none = folder.filePath(QStringLiteral("sans.w3m")).toStdString();
    MakeMap(none, {{"war3map.j", "x"}});
    const std::string garbage = folder.filePath(QStringLiteral("faux.w3x")).toStdString();
    std::ofstream(garbage) << "pas une carte";
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {hidden, "la liste des fichiers de la carte ne peut pas être lue : la carte est sans "
                 "doute protégée"},
        {none, "war3map.wts ne peut pas être lu dans la carte"},
        {garbage, "ce n'est pas une archive de carte lisible"},
    };
    for (const auto& c : cases) {
        const Given<MapTable, FileError> read = ReadMapTable(QString::fromStdString(c.path), {});
        ASSERT_FALSE(read) << c.path;
        const FileError& error = read.refusal();
        EXPECT_EQ(error.reason.toStdString().rfind(c.reason, 0), 0U) << error.reason.toStdString();
        EXPECT_EQ(error.path.toStdString(), c.path);
    }
    const std::string before = FileText(hidden);
    EXPECT_TRUE(ReplaceArchivedFile(QString::fromStdString(hidden), kArchivedTable, "x"));
    EXPECT_EQ(FileText(hidden), before);
}

std::size_t FilesIn(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test's private folders are its own TMPDIR too: the work a save does there is seen.
class MapSave : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid() && scratch_.isValid());
        previous_ = qEnvironmentVariable("TMPDIR");
        qputenv("TMPDIR", scratch_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        EXPECT_EQ(FilesIn(scratch_.path().toStdString()), 0U) << "a save left its work behind";
        qputenv("TMPDIR", previous_.toLocal8Bit());
    }
    std::string Path(const char* name) const { return folder_.filePath(name).toStdString(); }
    std::string Folder() const { return folder_.path().toStdString(); }

    static std::optional<MapTable> Read(const std::string& map, FileError& error)
    {
        Given<MapTable, FileError> read = ReadMapTable(QString::fromStdString(map), {});
        if (!read) {
            error = read.refusal();
            return std::nullopt;
        }
        return std::move(*read);
    }

private:
    QTemporaryDir folder_;
    QTemporaryDir scratch_;
    QString previous_;
};

// A block that says more than the archive holds is refused before StormLib reads a byte: one
// that ran past the archive crashed the program, one byte too many overflowed the library's
// buffer, a claim of 2 GiB took gigabytes of memory.
TEST_F(MapSave, DamagedBlocksAreRefusedBeforeTheLibraryReadsThem)
{
    const auto table = static_cast<std::uint32_t>(kTable.size());
    const struct
    {
        const char* fault;
        test::CraftedFile file;
        const char* reason;
    } cases[] = {
        {"a sound table, showing the writer sound", {"war3map.wts", kTable}, nullptr},
        {"stored whole, its room far beyond the archive",
         {"war3map.wts", kTable, 0x81000000, std::nullopt, 0x7FFFFFF0},
         "l'archive est abîmée : war3map.wts dit occuper 2147483632 octets"},
        {"stored whole, one byte more than its size",
         {"war3map.wts", kTable, 0x81000000, std::nullopt, table + 1},
         "l'archive est abîmée : war3map.wts, rangé sans compression, dit faire"},
        {"stored in sectors, one byte more than its size",
         {"war3map.wts", kTable, 0x80000000, std::nullopt, table + 1},
         "l'archive est abîmée : war3map.wts, rangé sans compression"},
        {"compressed, claiming 2 GiB",
         {"war3map.wts", std::string(64, 'x'), 0x80000200, 0x7FFFFF00},
         "l'archive est abîmée : war3map.wts dit faire 2147483392 octets, plus que les 256 Mio"},
    };
    for (const auto& c : cases) {
        const std::string map = Path("carte.w3x");
        WriteBytes(map, test::CraftedMap({test::ListOf({"war3map.wts", "war3map.j"}),
                                          c.file,
                                          {"war3map.j", "function main"}}));
        FileError error;
        const std::optional<MapTable> read = Read(map, error);
        if (c.reason == nullptr) {
            ASSERT_TRUE(read) << error.reason.toStdString();
            EXPECT_EQ(read->bytes, kTable);
            continue;
        }
        EXPECT_FALSE(read) << c.fault;
        EXPECT_EQ(error.reason.toStdString().rfind(c.reason, 0), 0U)
            << c.fault << ": " << error.reason.toStdString();
        EXPECT_TRUE(error.unreadable) << c.fault;
    }
}

// A save copies every file of the map: each is checked as the table is, and a damaged one
// refuses the save before anything is written.
TEST_F(MapSave, ASaveChecksEveryFileItCopies)
{
    const std::string map = Path("carte.w3x");
    const std::string sound = test::CraftedMap({test::ListOf({"war3map.wts", "war3mapMap.blp"}),
                                                {"war3map.wts", kTable},
                                                {"war3mapMap.blp", std::string(300, 'b')}});
    WriteBytes(map, sound);
    FileError error;
    std::optional<MapTable> read = Read(map, error);
    ASSERT_TRUE(read) << error.reason.toStdString();
    const std::string edited = "STRING 1\r\n{\r\nHache\r\n}\r\n";
    ASSERT_FALSE(WriteMapTable(*read, edited));
    EXPECT_EQ(Contents(map),
              (std::map<std::string, std::string>{{"war3map.wts", edited},
                                                  {"war3mapMap.blp", std::string(300, 'b')}}));

    const std::string damaged =
        test::CraftedMap({test::ListOf({"war3map.wts", "war3mapMap.blp"}),
                          {"war3map.wts", kTable},
                          {"war3mapMap.blp", std::string(300, 'b'), 0x80000200, 0x7FFFFF00}});
    WriteBytes(map, damaged);
    std::filesystem::remove(map + ".bak");
    read = Read(map, error);
    ASSERT_TRUE(read) << "the table itself is sound";
    const std::optional<FileError> refused = WriteMapTable(*read, edited);
    ASSERT_TRUE(refused);
    EXPECT_EQ(
        refused->reason.toStdString().rfind("l'archive est abîmée : war3mapMap.blp dit faire", 0),
        0U)
        << refused->reason.toStdString();
    EXPECT_TRUE(refused->unreadable);
    EXPECT_EQ(FileText(map), damaged);
    EXPECT_EQ(FilesIn(Folder()), 1U);
}

// A list of files that forgets one: the table is known by its name and the save goes on; any
// other file it forgets could not be copied, and the save is refused in words, the map whole
// and nothing beside it (the library used to stop the program on an assertion).
TEST_F(MapSave, AListThatForgetsAFile)
{
    const std::string map = Path("carte.w3x");
    const std::string edited = "STRING 1\r\n{\r\nHache\r\n}\r\n";
    WriteBytes(map, test::CraftedMap({test::ListOf({"war3map.j"}),
                                      {"war3map.wts", kTable},
                                      {"war3map.j", "function main"}}));
    FileError error;
    std::optional<MapTable> read = Read(map, error);
    ASSERT_TRUE(read) << error.reason.toStdString();
    const std::optional<FileError> saved = WriteMapTable(*read, edited);
    ASSERT_FALSE(saved) << saved->reason.toStdString();
    EXPECT_EQ(Contents(map), (std::map<std::string, std::string>{{"war3map.wts", edited},
                                                                 {"war3map.j", "function main"}}));

    std::filesystem::remove(map + ".bak");
    const std::string forgetful = test::CraftedMap(
        {test::ListOf({"war3map.wts"}), {"war3map.wts", kTable}, {"war3map.w3i", "info"}});
    WriteBytes(map, forgetful);
    read = Read(map, error);
    ASSERT_TRUE(read);
    const std::optional<FileError> refused = WriteMapTable(*read, edited);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason.toStdString(),
              "la liste des fichiers de la carte ne nomme pas tous ses fichiers : elle ne "
              "pourrait pas être recopiée en entier");
    EXPECT_EQ(FileText(map), forgetful);
    EXPECT_EQ(FilesIn(Folder()), 1U);
}

// A map is a regular file or a folder: a pipe under a map's name held the program forever.
TEST_F(MapSave, PipesAreNoMaps)
{
    const std::string map = Path("tube.w3x");
    ASSERT_EQ(mkfifo(map.c_str(), 0600), 0);
    FileError error;
    EXPECT_FALSE(Read(map, error));
    EXPECT_EQ(error.reason.toStdString(),
              "ce n'est pas un fichier ordinaire mais un périphérique, un tube ou une prise");
    EXPECT_TRUE(ReplaceArchivedFile(QString::fromStdString(map), kArchivedTable, kTable));
    struct stat status
    {
    };
    ASSERT_EQ(lstat(map.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Saved through a symbolic link, the map at its end is replaced and the link kept; the backup
// is the original's bytes, not a link to the live map; mode and owner kept.
TEST_F(MapSave, ALinkedMapIsSavedAtItsEnd)
{
    std::filesystem::create_directory(Path("cartes"));
    const std::string real = Path("cartes/vraie.w3x");
    const std::string link = Path("lien.w3x");
    MakeMap(real, kMap);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(real.c_str(), 4242, 4343), 0);
    }
    ASSERT_EQ(symlink("cartes/vraie.w3x", link.c_str()), 0);
    const std::string original = FileText(real);
    FileError error;
    const std::optional<MapTable> read = Read(link, error);
    ASSERT_TRUE(read) << error.reason.toStdString();
    const std::string edited = "STRING 1\r\n{\r\nHache\r\n}\r\n";
    const std::optional<FileError> failed = WriteMapTable(*read, edited);
    ASSERT_FALSE(failed) << failed->reason.toStdString();

    struct stat status
    {
    };
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced";
    EXPECT_EQ(Contents(real).at("war3map.wts"), edited);
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    if (root) {
        EXPECT_EQ(status.st_uid, 4242U);
        EXPECT_EQ(status.st_gid, 4343U);
    }
    ASSERT_EQ(lstat((real + ".bak").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << "the backup is no copy";
    EXPECT_EQ(FileText(real + ".bak"), original);
    EXPECT_FALSE(std::filesystem::exists(link + ".bak"));
    EXPECT_EQ(FilesIn(Path("cartes")), 2U);
}

// Text that compresses badly, so that a table's room in the archive is about its size.
std::string Scrambled(std::size_t size, unsigned seed)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245U + 12345U;
        text += static_cast<char>('a' + (seed >> 16) % 26);
    }
    return text;
}

// Every save used to leave the old table's room and the old tables in the map: ten saves stay
// within one table's size of the original, and the table is dated by its save.
TEST_F(MapSave, TenSavesKeepTheMapsSize)
{
    const std::string map = Path("carte.w3x");
    const std::string table = "STRING 1\r\n{\r\n" + Scrambled(100000, 7) + "\r\n}\r\n";
    std::map<std::string, std::string> files = kMap;
    files["war3map.wts"] = table;
    test::MakeMap(map, files, {.attributes = true});
    const auto before = std::filesystem::file_size(map);
    const auto start = std::chrono::system_clock::now();
    for (unsigned save = 0; save < 10; ++save) {
        FileError error;
        const std::optional<MapTable> read = Read(map, error);
        ASSERT_TRUE(read) << error.reason.toStdString();
        const std::string edited =
            "STRING 1\r\n{\r\n" + Scrambled(100000, 100 + save) + "\r\n}\r\n";
        const std::optional<FileError> failed = WriteMapTable(*read, edited);
        ASSERT_FALSE(failed) << failed->reason.toStdString();
        files["war3map.wts"] = edited;
    }
    const auto after = std::filesystem::file_size(map);
    EXPECT_LE(after, before + table.size()) << before << " bytes became " << after;
    EXPECT_EQ(Contents(map), files);

    HANDLE mpq = nullptr;
    ASSERT_TRUE(SFileOpenArchive(map.c_str(), 0, MPQ_OPEN_READ_ONLY, &mpq));
    HANDLE file = nullptr;
    ASSERT_TRUE(SFileOpenFileEx(mpq, "war3map.wts", 0, &file));
    ULONGLONG time = 0;
    ASSERT_TRUE(SFileGetFileInfo(file, SFileInfoFileTime, &time, sizeof time, nullptr));
    SFileCloseFile(file);
    SFileCloseArchive(mpq);
    // From 100-nanosecond steps since 1601 to seconds since 1970.
    const auto seconds = static_cast<long long>(time / 10000000ULL) - 11644473600LL;
    const auto started =
        std::chrono::duration_cast<std::chrono::seconds>(start.time_since_epoch()).count();
    EXPECT_GE(seconds, started - 2);
    EXPECT_LE(seconds, started + 120);
}

// Two saves of the same map at the same moment, each from its own reading: both edits are
// kept, the later save starting from what the other wrote.
TEST_F(MapSave, SavesAtTheSameMomentKeepBothEdits)
{
    const std::string map = Path("carte.w3x");
    std::map<std::string, std::string> files = kMap;
    files["war3map.wts"] = "STRING 1\r\n{\r\nun\r\n}\r\nSTRING 2\r\n{\r\ndeux\r\n}\r\n";
    MakeMap(map, files);
    const auto save = [&map](const std::string& from, const std::string& to) {
        FileError error;
        const Given<FileLock, FileError> lock = LockMapTable(QString::fromStdString(map), {});
        ASSERT_TRUE(lock) << lock.refusal().reason.toStdString();
        std::optional<MapTable> read = Read(map, error);
        ASSERT_TRUE(read) << error.reason.toStdString();
        std::string bytes = read->bytes;
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << "an edit was lost: " << bytes;
        bytes.replace(at, from.size(), to);
        const std::optional<FileError> failed = WriteMapTable(*read, bytes, &*lock);
        ASSERT_FALSE(failed) << failed->reason.toStdString();
    };
    for (int round = 0; round < 3; ++round) {
        std::thread first(save, round == 0 ? "un" : "UN" + std::to_string(round - 1),
                          "UN" + std::to_string(round));
        std::thread second(save, round == 0 ? "deux" : "DEUX" + std::to_string(round - 1),
                           "DEUX" + std::to_string(round));
        first.join();
        second.join();
        const std::string table = Contents(map).at("war3map.wts");
        EXPECT_NE(table.find("UN" + std::to_string(round)), std::string::npos) << table;
        EXPECT_NE(table.find("DEUX" + std::to_string(round)), std::string::npos) << table;
    }
}

// A save that finds the map held by another writer waits a little, then says so; the map is
// left as the other makes it.
TEST_F(MapSave, AMapHeldByAnotherWriterIsRefusedAfterAWait)
{
    const std::string map = Path("carte.w3x");
    MakeMap(map, kMap);
    const std::string original = FileText(map);
    FileError error;
    const std::optional<MapTable> read = Read(map, error);
    ASSERT_TRUE(read);
    const std::optional<FileLock> other = FileLock::Take(QString::fromStdString(map), error);
    ASSERT_TRUE(other);
    // Another open file of the same map, as another program would hold it.
    const std::optional<FileError> refused = WriteMapTable(*read, "STRING 1\r\n{\r\nx\r\n}\r\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason.toStdString(),
              "un autre programme est en train de l'enregistrer ; réessayez quand il aura fini");
    EXPECT_FALSE(refused->unreadable);
    EXPECT_EQ(FileText(map), original);
    EXPECT_EQ(FilesIn(Folder()), 1U);
}

// A signature after the archive is told before a save, which removes it.
TEST_F(MapSave, ASignedMapIsToldAndLosesItsSignatureWhenSaved)
{
    const std::string map = Path("carte.w3x");
    MakeMap(map, kMap);
    FileError error;
    std::optional<MapTable> read = Read(map, error);
    ASSERT_TRUE(read);
    EXPECT_FALSE(IsSigned(*read));
    std::ofstream(map, std::ios::binary | std::ios::app) << "NGIS" << std::string(256, '\x5A');
    read = Read(map, error);
    ASSERT_TRUE(read) << error.reason.toStdString();
    EXPECT_TRUE(IsSigned(*read));
    ASSERT_FALSE(WriteMapTable(*read, "STRING 1\r\n{\r\nx\r\n}\r\n"));
    EXPECT_FALSE(IsSigned(*read));
    EXPECT_EQ(FileText(map).find("NGIS"), std::string::npos);
}

// A map nobody may write is refused as read-only, not as a copy that cannot be opened.
TEST_F(MapSave, AReadOnlyMapIsToldAsSuch)
{
    const std::string map = Path("carte.w3x");
    MakeMap(map, kMap);
    ASSERT_EQ(chmod(map.c_str(), 0444), 0);
    const std::string original = FileText(map);
    FileError error;
    const std::optional<MapTable> read = Read(map, error);
    ASSERT_TRUE(read);
    const std::optional<FileError> refused = WriteMapTable(*read, "STRING 1\r\n{\r\nx\r\n}\r\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->path.toStdString(), map);
    EXPECT_EQ(refused->reason.toStdString(), "le fichier est en lecture seule");
    EXPECT_EQ(FileText(map), original);
    EXPECT_EQ(FilesIn(Folder()), 1U);
}

// Two object files of a folder saved together, the second of which cannot be written: the
// first stays as it was, not replaced alone, so that the map is never half saved.
TEST_F(MapSave, AFolderWhoseSecondFileFailsKeepsItsFirstAsItWas)
{
    const std::string map = Path("carte");
    std::filesystem::create_directory(map);
    std::ofstream(map + "/war3map.w3a", std::ios::binary) << "anciennes capacités";
    // A folder under the second file's name: it cannot be replaced.
    std::filesystem::create_directory(map + "/war3map.w3u");
    const std::vector<MapFileBytes> files = {{"war3map.w3a", "nouvelles capacités"},
                                             {"war3map.w3u", "nouvelles unités"}};
    const std::optional<FileError> refused =
        WriteMapMembers(QString::fromStdString(map), files, nullptr);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->path.toStdString().find("war3map.w3u"), std::string::npos)
        << refused->path.toStdString();
    EXPECT_EQ(FileText(map + "/war3map.w3a"), "anciennes capacités");
    EXPECT_EQ(FilesIn(map), 2U);
}

// An object file changed on the disk since the map was read (another editor saved it) is
// refused, in a folder as in an archive: the edits made on its old bytes never go over the new
// ones. A file that holds still what was read is written.
TEST_F(MapSave, AFileChangedSinceItWasReadIsRefusedNotWrittenOver)
{
    const std::vector<MapFileBytes> read = {{"war3map.w3a", "capacités lues"}};
    const std::vector<MapFileBytes> edited = {{"war3map.w3a", "capacités éditées"}};

    const std::string folder = Path("carte");
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/war3map.w3a", std::ios::binary) << "capacités changées ailleurs";
    const QString folderMap = QString::fromStdString(folder);
    std::optional<FileError> refused = WriteMapMembers(folderMap, edited, nullptr, read);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->path.toStdString(), folder + "/war3map.w3a");
    EXPECT_EQ(refused->reason.toStdString(),
              "war3map.w3a a changé sur le disque depuis l'ouverture de la carte : rouvrez-la, "
              "rien n'a été écrit");
    EXPECT_EQ(FileText(folder + "/war3map.w3a"), "capacités changées ailleurs");
    EXPECT_EQ(FilesIn(folder), 1U);
    std::ofstream(folder + "/war3map.w3a", std::ios::binary) << "capacités lues";
    ASSERT_FALSE(WriteMapMembers(folderMap, edited, nullptr, read));
    EXPECT_EQ(FileText(folder + "/war3map.w3a"), "capacités éditées");

    const std::string archive = Path("carte.w3x");
    std::map<std::string, std::string> files = kMap;
    files["war3map.w3a"] = "capacités changées ailleurs";
    MakeMap(archive, files);
    const std::string original = FileText(archive);
    const QString archived = QString::fromStdString(archive);
    refused = WriteMapMembers(archived, edited, nullptr, read);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->path.toStdString(), archive);
    EXPECT_EQ(FileText(archive), original);
    EXPECT_FALSE(std::filesystem::exists(archive + ".bak"));
    files["war3map.w3a"] = "capacités lues";
    MakeMap(archive, files);
    ASSERT_FALSE(WriteMapMembers(archived, edited, nullptr, read));
    files["war3map.w3a"] = "capacités éditées";
    EXPECT_EQ(Contents(archive), files);
}

} // namespace
} // namespace tintomat
