/*
 * Reads a map's files through the caller's source and gathers the uses of their strings. All files
 * are read into one MapFolderData first, and the uses are added last, since they view the texts
 * held there. A file that does not parse leaves a refusal and the rest goes on. The uses follow
 * the order of reading: object files, scripts, info.
 */
#include "map_files.h"

namespace tintomat {

namespace {

// Each name must be one ObjectFileKindOfName knows, as its result is dereferenced unchecked. The
// base files come before the Skin ones, so where the first use of a field counts, as for hotkeys,
// the base file's is met first.
constexpr std::array kObjectFiles = {
    "war3map.w3u",     "war3map.w3t",     "war3map.w3b",     "war3map.w3d",     "war3map.w3a",
    "war3map.w3h",     "war3map.w3q",     "war3mapSkin.w3u", "war3mapSkin.w3t", "war3mapSkin.w3b",
    "war3mapSkin.w3d", "war3mapSkin.w3a", "war3mapSkin.w3h", "war3mapSkin.w3q",
};

// Kept apart from the reading: a file added here is read only if GatherMapData also names it,
// through kObjectFiles or directly.
constexpr std::array<const char*, 17> kMapFiles = {
    "war3map.w3u",     "war3map.w3t",     "war3map.w3b",     "war3map.w3d",     "war3map.w3a",
    "war3map.w3h",     "war3map.w3q",     "war3mapSkin.w3u", "war3mapSkin.w3t", "war3mapSkin.w3b",
    "war3mapSkin.w3d", "war3mapSkin.w3a", "war3mapSkin.w3h", "war3mapSkin.w3q", "war3map.j",
    "war3map.lua",     "war3map.w3i",
};

} // namespace

std::span<const char* const> MapDataFileNames()
{
    return kMapFiles;
}

std::unique_ptr<MapFolderData> GatherMapData(const MapFileSource& files)
{
    auto data = std::make_unique<MapFolderData>();
    for (const char* name : kObjectFiles) {
        auto bytes = files.read(name, data->refusals);
        if (!bytes) {
            continue;
        }
        // Places name the file as the map does; a refusal names the path.
        auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), std::move(*bytes));
        if (auto* failure = std::get_if<ReadFailure>(&read)) {
            failure->file = files.shown(name);
            data->refusals.push_back(Describe(*failure));
        } else {
            data->objects.push_back(std::get<ObjectData>(std::move(read)));
        }
    }
    std::vector<ScriptLanguage> languages;
    for (const auto& [name, language] : {std::pair{"war3map.j", ScriptLanguage::Jass},
                                         std::pair{"war3map.lua", ScriptLanguage::Lua}}) {
        if (auto bytes = files.read(name, data->refusals)) {
            // Both scripts are stored before either is searched: a second push_back may move the
            // first string, and views into it would dangle. languages grows in step, so index i
            // means the same script in both.
            data->scripts.push_back(std::move(*bytes));
            languages.push_back(language);
        }
    }
    // The literals view the scripts, which stay where they are from here on.
    for (std::size_t i = 0; i < data->scripts.size(); ++i) {
        data->literals.push_back(ReadScriptStrings(data->scripts[i], languages[i]));
    }
    if (auto bytes = files.read("war3map.w3i", data->refusals)) {
        data->infoBytes = std::move(*bytes);
        auto read = ReadMapInfo(files.shown("war3map.w3i"), data->infoBytes);
        if (auto* failure = std::get_if<ReadFailure>(&read)) {
            data->refusals.push_back(Describe(*failure));
        } else {
            data->info = std::get<MapInfo>(std::move(read));
        }
    }
    // Left until objects has stopped growing, since the uses view texts these elements hold.
    for (const ObjectData& objects : data->objects) {
        data->uses.AddObjects(objects);
    }
    for (std::size_t i = 0; i < data->literals.size(); ++i) {
        data->uses.AddScript(languages[i] == ScriptLanguage::Jass ? "war3map.j" : "war3map.lua",
                             data->literals[i]);
    }
    if (data->info) {
        data->uses.AddInfo("war3map.w3i", *data->info);
    }
    // A script counts once its bytes are there, while object files and the info must also have
    // parsed.
    data->any = !data->objects.empty() || !data->scripts.empty() || data->info.has_value();
    return data;
}

} // namespace tintomat
