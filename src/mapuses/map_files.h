#pragma once

#include "mapinfo/map_info.h"
#include "mapscript/script_strings.h"
#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tintomat {

// What a map folder's (or archive's) own files say of its strings: its object files (war3map.w3u…
// and the Skin variants), its script (war3map.j or war3map.lua) and its info (war3map.w3i), those
// present read and their uses gathered. Held in one place, as the uses view the files.
struct MapFolderData
{
    std::vector<ObjectData> objects;
    std::vector<std::string> scripts;
    std::vector<std::vector<ScriptString>> literals;
    std::string infoBytes;
    std::optional<MapInfo> info;
    MapStringUses uses;
    // The files present that do not read, each told with its place: "war3map.w3a : octet 1 204 :
    // …", or the file and why it does not open.
    std::vector<std::string> refusals;
    bool any = false; // whether any of those files is present and read
};

// One of a map's files to be written back: its name in the map and its bytes.
struct MapFileBytes
{
    std::string name;
    std::string bytes;
};

// The names of the files a map keeps its strings' uses in: the object files, the scripts, the
// info.
std::span<const char* const> MapDataFileNames();

// A map's files by their names, wherever they are kept: one file's bytes, or nothing where the
// map has none (a failure to read it added to the refusals); and the name a refusal gives it.
struct MapFileSource
{
    std::function<std::optional<std::string>(const char*, std::vector<std::string>&)> read;
    std::function<std::string(const char*)> shown;
};

// The files read and their uses gathered: a folder's, an archive's, or those a page was given.
std::unique_ptr<MapFolderData> GatherMapData(const MapFileSource& files);

} // namespace tintomat
