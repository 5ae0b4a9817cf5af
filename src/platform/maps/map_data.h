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

// The folder's data; the paths of the failures are the files' own.
std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder);
// The same files read from a .w3x or .w3m archive through the one adapter; a failure names the
// archive and the file in it, and an archive that does not open is one refusal.
std::unique_ptr<MapFolderData> ReadMapArchiveData(const QString& archive);
// A folder's or an archive's data; nothing for a table given on its own.
std::unique_ptr<MapFolderData> ReadMapData(const QString& map);

} // namespace tintomat
