#pragma once

// Small maps made by the tests themselves: sound ones by StormLib, and damaged ones by a writer
// of our own, for the faults StormLib would never write.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tintomat::test {

std::string FileText(const std::string& path);

struct MapOptions
{
    bool listed = true;      // a protected map has no list of its files
    bool attributes = false; // "(attributes)": the files' times and checksums
};

// A map of these files: an archive made by StormLib behind a map's 512-byte header.
void MakeMap(const std::string& path, const std::map<std::string, std::string>& files,
             MapOptions options = {});

// What a map's archive holds, every file but the archive's bookkeeping.
std::map<std::string, std::string> Contents(const std::string& path);

// One file of a crafted archive: the bytes stored, and what its block says of them.
struct CraftedFile
{
    std::string name;
    std::string stored;
    std::uint32_t flags = 0x81000000;                 // exists, stored whole and uncompressed
    std::optional<std::uint32_t> size = std::nullopt; // the size the block claims, or the stored
    std::optional<std::uint32_t> storedSize = std::nullopt; // the room it claims, or the stored
};

// The bytes of a map whose archive holds exactly these files, with these blocks, behind a
// map's header: an archive of the first format, written the way the format is written.
std::string CraftedMap(const std::vector<CraftedFile>& files);

// A "(listfile)" naming these files.
CraftedFile ListOf(const std::vector<std::string>& names);

} // namespace tintomat::test
