/*
 * Builds maps as an MPQ archive behind a 512-byte header, and reads them back for comparison.
 * MakeMap has StormLib write the archive to a temporary file, then copies it behind the header.
 * CraftedMap lays out the bytes in memory instead: file data first, then a hash table to find
 * names and a block table to describe the data, both encrypted with keys hashed from fixed names.
 * Because it writes the blocks itself, their sizes and flags can contradict the data.
 */
#include "archive_maker.h"

#include <StormLib.h>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tintomat::test {

namespace {

// The format's table of keys, from which its name hashes and its encryption are made.
const std::array<std::uint32_t, 0x500>& Keys()
{
    // Built once, on first use. The seed runs on through both loops, so the order of filling
    // matters: entries 0, 0x100, 0x200, 0x300 and 0x400 come first, then 1, 0x101 and so on up to
    // 0x4FF.
    static const std::array<std::uint32_t, 0x500> keys = [] {
        std::array<std::uint32_t, 0x500> table{};
        std::uint32_t seed = 0x00100001;
        for (std::uint32_t first = 0; first < 0x100; ++first) {
            for (std::uint32_t i = 0, index = first; i < 5; ++i, index += 0x100) {
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const std::uint32_t high = (seed & 0xFFFF) << 16;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                table[index] = high | (seed & 0xFFFF);
            }
        }
        return table;
    }();
    return keys;
}

// The kind picks one of the 256-entry parts of the table: 0 gives a name's slot, 1 and 2 the
// values that confirm it, 3 an encryption key. Case and slash direction do not count, so "a/b" and
// "A\B" hash alike.
std::uint32_t Hash(const std::string& name, std::uint32_t kind)
{
    std::uint32_t seed1 = 0x7FED7FED;
    std::uint32_t seed2 = 0xEEEEEEEE;
    for (const char c : name) {
        const auto letter = static_cast<std::uint32_t>(
            std::toupper(static_cast<unsigned char>(c == '/' ? '\\' : c)));
        seed1 = Keys()[kind * 0x100 + letter] ^ (seed1 + seed2);
        seed2 = letter + seed1 + seed2 + (seed2 << 5) + 3;
    }
    return seed1;
}

void Encrypt(std::vector<std::uint32_t>& words, std::uint32_t key)
{
    std::uint32_t seed = 0xEEEEEEEE;
    for (std::uint32_t& word : words) {
        seed += Keys()[0x400 + (key & 0xFF)];
        // The seed is advanced with the plain word, so it must be kept before the word is
        // overwritten.
        const std::uint32_t plain = word;
        word = plain ^ (key + seed);
        key = ((~key << 0x15) + 0x11111111) | (key >> 0x0B);
        seed = plain + seed + (seed << 5) + 3;
    }
}

// Writes the lowest byte first, whatever the host's byte order: 0x00030000 becomes 00 00 03 00.
void Put(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void Put(std::string& out, const std::vector<std::uint32_t>& words)
{
    for (const std::uint32_t word : words) {
        Put(out, word);
    }
}

} // namespace

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
// just like an empty file.
std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The assertions return from this function only; the caller goes on after a failure unless it
// checks for one.
void MakeMap(const std::string& path, const std::map<std::string, std::string>& files,
             MapOptions options)
{
    const std::string archive = path + ".mpq";
    HANDLE mpq = nullptr;
    SFILE_CREATE_MPQ create{};
    create.cbSize = sizeof create;
    create.dwMpqVersion = MPQ_FORMAT_VERSION_1;
    create.dwFileFlags1 = options.listed ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    create.dwFileFlags2 = options.attributes ? MPQ_FILE_DEFAULT_INTERNAL : 0;
    create.dwAttrFlags = options.attributes ? MPQ_ATTRIBUTE_CRC32 | MPQ_ATTRIBUTE_FILETIME : 0;
    create.dwSectorSize = 0x1000;
    create.dwMaxFileCount = 16;
    ASSERT_TRUE(SFileCreateArchive2(archive.c_str(), &create, &mpq));
    for (const auto& [name, bytes] : files) {
        HANDLE file = nullptr;
        ASSERT_TRUE(SFileCreateFile(mpq, name.c_str(), 0, static_cast<DWORD>(bytes.size()), 0,
                                    MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING, &file));
        ASSERT_TRUE(bytes.empty() ||
                    SFileWriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                   MPQ_COMPRESSION_ZLIB));
        ASSERT_TRUE(SFileFinishFile(file));
    }
    // Closing completes the archive on disk, so it has to come before the check and the copy
    // below.
    ASSERT_TRUE(SFileCloseArchive(mpq));
    if (!options.listed) {
        HANDLE check = nullptr;
        ASSERT_TRUE(SFileOpenArchive(archive.c_str(), 0, MPQ_OPEN_READ_ONLY, &check));
        ASSERT_FALSE(SFileHasFile(check, LISTFILE_NAME)) << "the list is still there";
        SFileCloseArchive(check);
    }
    // Offsets inside an archive count from its own start, so it can be moved behind the header
    // unchanged.
    std::string header(512, '\0');
    header.replace(0, 4, "HM3W");
    std::ofstream(path, std::ios::binary) << header << FileText(archive);
    std::filesystem::remove(archive);
}

std::map<std::string, std::string> Contents(const std::string& path)
{
    std::map<std::string, std::string> files;
    HANDLE mpq = nullptr;
    // An archive that cannot be opened yields an empty map, not a test failure.
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &mpq)) {
        return files;
    }
    SFILE_FIND_DATA found{};
    HANDLE find = SFileFindFirstFile(mpq, "*", &found, nullptr);
    for (bool more = find != nullptr; more; more = SFileFindNextFile(find, &found)) {
        const std::string name = found.cFileName;
        if (name == "(listfile)" || name == "(attributes)") {
            continue;
        }
        HANDLE file = nullptr;
        SFileOpenFileEx(mpq, found.cFileName, 0, &file);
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

// Takes at most 16 files: the search for a slot ends only at a free one.
std::string CraftedMap(const std::vector<CraftedFile>& files)
{
    constexpr std::uint32_t kHeaderSize = 32;
    constexpr std::uint32_t kHashEntries = 16;
    std::string data;
    std::vector<std::uint32_t> blocks;
    std::vector<std::uint32_t> hashes(kHashEntries * 4, 0xFFFFFFFF);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const CraftedFile& file = files[i];
        const auto stored = static_cast<std::uint32_t>(file.stored.size());
        // The offset counts from the archive's start, so the first file is at 32, and after 10
        // stored bytes the second is at 42. Claimed sizes change the block alone; the real length
        // decides where the next file goes.
        blocks.insert(blocks.end(),
                      {kHeaderSize + static_cast<std::uint32_t>(data.size()),
                       file.storedSize.value_or(stored), file.size.value_or(stored), file.flags});
        data += file.stored;
        std::uint32_t slot = Hash(file.name, 0) % kHashEntries;
        // A taken slot passes the file to the next, wrapping from 15 to 0. The fourth word, the
        // block's index, shows whether a slot is free.
        while (hashes[slot * 4 + 3] != 0xFFFFFFFF) {
            slot = (slot + 1) % kHashEntries;
        }
        hashes[slot * 4] = Hash(file.name, 1);
        hashes[slot * 4 + 1] = Hash(file.name, 2);
        hashes[slot * 4 + 2] = 0; // the neutral language, any platform
        hashes[slot * 4 + 3] = static_cast<std::uint32_t>(i);
    }
    // Encryption works in place, so both tables must be complete by now.
    Encrypt(hashes, Hash("(hash table)", 3));
    Encrypt(blocks, Hash("(block table)", 3));
    // With a single file of 10 bytes, the hash table is at 42, the block table at 298 and the end
    // at 314; the 512 bytes in front are not counted.
    const auto hashesAt = kHeaderSize + static_cast<std::uint32_t>(data.size());
    const auto blocksAt = hashesAt + kHashEntries * 16;
    const auto archiveSize = blocksAt + static_cast<std::uint32_t>(files.size()) * 16;
    std::string map(512, '\0');
    map.replace(0, 4, "HM3W");
    map += "MPQ\x1A";
    Put(map, kHeaderSize);
    Put(map, archiveSize);
    Put(map, 0x00030000); // the first format; sectors of 512 << 3 bytes
    Put(map, hashesAt);
    Put(map, blocksAt);
    Put(map, kHashEntries);
    Put(map, static_cast<std::uint32_t>(files.size()));
    map += data;
    Put(map, hashes);
    Put(map, blocks);
    return map;
}

// The names are not checked against any archive, so a list may name absent files or omit present
// ones.
CraftedFile ListOf(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) {
        list += name + "\r\n";
    }
    CraftedFile file;
    file.name = "(listfile)";
    file.stored = list;
    return file;
}

} // namespace tintomat::test
