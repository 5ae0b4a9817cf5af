// A map's archive read and written back through the program's one adapter of StormLib, on
// small archives the test makes itself, with the 512-byte header a map has before its archive.
#include "platform/maps/map_archive.h"
#include "platform/maps/map_table.h"

#include <QTemporaryDir>
#include <StormLib.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace tintomat {
namespace {

// Reads in binary so that CR LF and zero bytes survive for byte by byte comparisons. A file that
// cannot be opened gives an empty string, not an error.
std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// A map of these files: an archive made by StormLib behind a map's header.
void MakeMap(const std::string& path, const std::map<std::string, std::string>& files,
             bool listed = true)
{
    // The archive is built under a name of its own, since the map's header can only be put before
    // it once StormLib has closed it. It is removed at the end: the tests count the entries of the
    // folder.
    const std::string archive = path + ".mpq";
    HANDLE mpq = nullptr;
    // A protected map has no list of its files.
    SFILE_CREATE_MPQ create{};
    create.cbSize = sizeof create;
    create.dwMpqVersion = MPQ_FORMAT_VERSION_1;
    create.dwFileFlags1 = listed ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    create.dwSectorSize = 0x1000;
    create.dwMaxFileCount = 16;
    // A failed ASSERT leaves only this function, which must return void for that; the calling test
    // goes on.
    ASSERT_TRUE(SFileCreateArchive2(archive.c_str(), &create, &mpq));
    for (const auto& [name, bytes] : files) {
        HANDLE file = nullptr;
        ASSERT_TRUE(SFileCreateFile(mpq, name.c_str(), 0, static_cast<DWORD>(bytes.size()), 0,
                                    MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING, &file));
        // An empty file is finished without any write.
        ASSERT_TRUE(bytes.empty() ||
                    SFileWriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                   MPQ_COMPRESSION_ZLIB));
        ASSERT_TRUE(SFileFinishFile(file));
    }
    // Closing completes the archive on disk, so it must come before the bytes are read back below.
    ASSERT_TRUE(SFileCloseArchive(mpq));
    // The finished archive is opened again to make sure that a map meant to be protected really
    // has no list.
    if (!listed) {
        HANDLE check = nullptr;
        ASSERT_TRUE(SFileOpenArchive(archive.c_str(), 0, MPQ_OPEN_READ_ONLY, &check));
        ASSERT_FALSE(SFileHasFile(check, LISTFILE_NAME)) << "the list is still there";
        SFileCloseArchive(check);
    }
    // 512 bytes, all zero but the first four: the archive then starts at offset 512, one of the
    // multiples of 512 where StormLib looks for an archive's header.
    std::string header(512, '\0');
    header.replace(0, 4, "HM3W");
    std::ofstream(path, std::ios::binary) << header << FileText(archive);
    std::filesystem::remove(archive);
}

// What a map's archive holds, every file.
std::map<std::string, std::string> Contents(const std::string& path)
{
    std::map<std::string, std::string> files;
    HANDLE mpq = nullptr;
    // An archive that does not open gives an empty map, so the comparison in the test fails
    // instead of the helper.
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &mpq)) {
        return files;
    }
    SFILE_FIND_DATA found{};
    HANDLE find = SFileFindFirstFile(mpq, "*", &found, nullptr);
    for (bool more = find != nullptr; more; more = SFileFindNextFile(find, &found)) {
        const std::string name = found.cFileName;
        // StormLib keeps these two itself; they are left out so that the result compares equal to
        // the files a test put in.
        if (name == "(listfile)" || name == "(attributes)") {
            continue;
        }
        HANDLE file = nullptr;
        SFileOpenFileEx(mpq, found.cFileName, 0, &file);
        // The buffer takes its size from the archive, so zero bytes inside a file are kept.
        std::string bytes(SFileGetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        SFileReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        SFileCloseFile(file);
        files[name] = bytes;
    }
    if (find != nullptr) {
        SFileFindClose(find);
    }
    SFileCloseArchive(mpq);
    return files;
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

// Writes twice through the same table object, so that the second write meets a map already changed
// and a backup already there.
TEST(MapArchive, TheTableIsReadAndReplacedTheOtherFilesKept)
{
    QTemporaryDir folder;
    const std::string map = folder.filePath(QStringLiteral("carte.w3x")).toStdString();
    MakeMap(map, kMap);
    const std::string original = FileText(map);
    FileError error;
    const std::optional<MapTable> table = ReadMapTable(QString::fromStdString(map), {}, error);
    ASSERT_TRUE(table) << error.reason.toStdString();
    EXPECT_TRUE(table->archived);
    EXPECT_EQ(table->bytes, kTable);

    const std::string edited = "STRING 1\r\n{\r\nHache de glace\r\n}\r\n";
    const std::optional<FileError> failed = WriteMapTable(*table, edited);
    ASSERT_FALSE(failed) << failed->reason.toStdString();
    // Only the table's entry differs from the map as made; all other files must come back byte for
    // byte.
    std::map<std::string, std::string> meant = kMap;
    meant["war3map.wts"] = edited;
    EXPECT_EQ(Contents(map), meant);
    EXPECT_EQ(FileText(map).substr(0, 4), "HM3W");
    // The original kept beside it, the last backup replaced.
    EXPECT_EQ(FileText(map + ".bak"), original);
    // After this second write the backup must hold the first edit, no longer the original.
    ASSERT_FALSE(WriteMapTable(*table, kTable));
    EXPECT_EQ(Contents(map + ".bak"), meant);
    // Two entries, the map and its backup: no working file may stay behind.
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
    FileError error;
    const std::optional<MapTable> table = ReadMapTable(QString::fromStdString(map), {}, error);
    ASSERT_TRUE(table);
    const std::optional<FileError> failed = WriteMapTable(*table, "STRING 1\r\n{\r\nx\r\n}\r\n");
    ASSERT_TRUE(failed);
    EXPECT_EQ(FileText(map), original);
    // The two entries are the map and the folder that stands in the backup's place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              2);
}

// Three ways to be refused, each with its own reason: an archive without its list, a listed
// archive without a table, and a file that is no archive.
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
        FileError error;
        EXPECT_FALSE(ReadMapTable(QString::fromStdString(c.path), {}, error)) << c.path;
        // Found at position 0 means that the message begins with the reason; more text may follow
        // it.
        EXPECT_EQ(error.reason.toStdString().rfind(c.reason, 0), 0U) << error.reason.toStdString();
        EXPECT_EQ(error.path.toStdString(), c.path);
    }
    // A direct replacement, without reading the table first, must leave the map without a list
    // untouched too.
    const std::string before = FileText(hidden);
    EXPECT_TRUE(ReplaceArchivedFile(QString::fromStdString(hidden), kArchivedTable, "x"));
    EXPECT_EQ(FileText(hidden), before);
}

} // namespace
} // namespace tintomat
