#include "map_data.h"

#include "map_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <functional>

namespace tintomat {

namespace {

constexpr std::array kObjectFiles = {
    "war3map.w3u",     "war3map.w3t",     "war3map.w3b",     "war3map.w3d",     "war3map.w3a",
    "war3map.w3h",     "war3map.w3q",     "war3mapSkin.w3u", "war3mapSkin.w3t", "war3mapSkin.w3b",
    "war3mapSkin.w3d", "war3mapSkin.w3a", "war3mapSkin.w3h", "war3mapSkin.w3q",
};

std::optional<std::string> ReadWhole(const QString& path, std::vector<std::string>& refusals)
{
    QFile file(path);
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        refusals.push_back(path.toStdString() + " : " + file.errorString().toStdString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

constexpr std::array<const char*, 17> kMapFiles = {
    "war3map.w3u",     "war3map.w3t",     "war3map.w3b",     "war3map.w3d",     "war3map.w3a",
    "war3map.w3h",     "war3map.w3q",     "war3mapSkin.w3u", "war3mapSkin.w3t", "war3mapSkin.w3b",
    "war3mapSkin.w3d", "war3mapSkin.w3a", "war3mapSkin.w3h", "war3mapSkin.w3q", "war3map.j",
    "war3map.lua",     "war3map.w3i",
};

// One of the map's files by its name, or nothing where the map has none (a failure to read it
// told in the refusals); and the name a refusal gives that file.
struct MapFiles
{
    std::function<std::optional<std::string>(const char*, std::vector<std::string>&)> read;
    std::function<std::string(const char*)> shown;
};

std::unique_ptr<MapFolderData> Gather(const MapFiles& files)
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
    data->any = !data->objects.empty() || !data->scripts.empty() || data->info.has_value();
    return data;
}

} // namespace

std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder)
{
    const QDir dir(folder);
    return Gather({[&dir](const char* name, std::vector<std::string>& refusals) {
                       return ReadWhole(dir.filePath(QString::fromLatin1(name)), refusals);
                   },
                   [&dir](const char* name) {
                       return dir.filePath(QString::fromLatin1(name)).toStdString();
                   }});
}

std::unique_ptr<MapFolderData> ReadMapArchiveData(const QString& archive)
{
    FileError error;
    std::optional<std::map<std::string, std::string>> held =
        ReadArchivedFiles(archive, kMapFiles, error);
    if (!held) {
        auto data = std::make_unique<MapFolderData>();
        data->refusals.push_back((error.path + QStringLiteral(" : ") + error.reason).toStdString());
        return data;
    }
    const std::string shown = QDir::toNativeSeparators(archive).toStdString();
    return Gather({[&held](const char* name, std::vector<std::string>&) {
                       const auto found = held->find(name);
                       return found == held->end() ? std::nullopt
                                                   : std::optional(std::move(found->second));
                   },
                   [&shown](const char* name) { return shown + " (" + name + ")"; }});
}

std::unique_ptr<MapFolderData> ReadMapData(const QString& map)
{
    if (QFileInfo(map).isDir()) {
        return ReadMapFolderData(map);
    }
    if (IsMapArchive(map)) {
        return ReadMapArchiveData(map);
    }
    return nullptr;
}

} // namespace tintomat
