#pragma once

#include "mapinfo/map_info.h"
#include "mapscript/script_strings.h"
#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// What a map folder's own files say of its strings: its object files (war3map.w3u… and the Skin
// variants), its script (war3map.j or war3map.lua) and its info (war3map.w3i), those present
// read and their uses gathered. Held in one place, as the uses view the files.
struct MapFolderData
{
    std::vector<ObjectData> objects;
    std::vector<std::string> scripts;
    std::vector<std::vector<ScriptString>> literals;
    std::string infoBytes;
    std::optional<MapInfo> info;
    MapStringUses uses;
    std::vector<ReadFailure> refusals; // the files present that do not read
    bool any = false;                  // whether any of those files is present and read
};

// The folder's data; the paths of the failures are the files' own.
std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder);

} // namespace tintomat
