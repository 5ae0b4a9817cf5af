/*
 * Reads a map folder's object, script and info files into one MapFolderData, then gathers the uses
 * of their strings. An absent file is skipped in silence; one that fails to open or parse leaves a
 * refusal, and the reading goes on with the next. Gathering comes last, because the literals view
 * the scripts and the uses view what was read, so the vectors must have stopped growing by then.
 */
#include "map_folder_data.h"

#include <QDir>
#include <QFile>
#include <array>

namespace tintomat {

namespace {

constexpr std::array kObjectFiles = {
    "war3map.w3u",     "war3map.w3t",     "war3map.w3b",     "war3map.w3d",     "war3map.w3a",
    "war3map.w3h",     "war3map.w3q",     "war3mapSkin.w3u", "war3mapSkin.w3t", "war3mapSkin.w3b",
    "war3mapSkin.w3d", "war3mapSkin.w3a", "war3mapSkin.w3h", "war3mapSkin.w3q",
};

// Nothing comes back both for an absent file and for one that does not open, but the second also
// adds a refusal. An empty file gives an empty string, not nothing.
std::optional<std::string> ReadWhole(const QString& path, std::vector<ReadFailure>& refusals)
{
    QFile file(path);
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        refusals.push_back({path.toStdString(), 0, file.errorString().toStdString()});
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // The length is passed along so that zero bytes inside a binary file do not cut the string
    // short.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder)
{
    auto data = std::make_unique<MapFolderData>();
    const QDir dir(folder);
    for (const char* name : kObjectFiles) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        auto bytes = ReadWhole(path, data->refusals);
        if (!bytes) {
            continue;
        }
        // Places name the file as the map does; a refusal names the path.
        auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), std::move(*bytes));
        if (auto* failure = std::get_if<ReadFailure>(&read)) {
            failure->file = path.toStdString();
            data->refusals.push_back(std::move(*failure));
        } else {
            data->objects.push_back(std::get<ObjectData>(std::move(read)));
        }
    }
    // Filled in step with the scripts, so one index finds a script and its language.
    std::vector<ScriptLanguage> languages;
    for (const auto& [name, language] : {std::pair{"war3map.j", ScriptLanguage::Jass},
                                         std::pair{"war3map.lua", ScriptLanguage::Lua}}) {
        if (auto bytes = ReadWhole(dir.filePath(QString::fromLatin1(name)), data->refusals)) {
            data->scripts.push_back(std::move(*bytes));
            languages.push_back(language);
        }
    }
    // The literals view the scripts, which stay where they are from here on.
    for (std::size_t i = 0; i < data->scripts.size(); ++i) {
        data->literals.push_back(ReadScriptStrings(data->scripts[i], languages[i]));
    }
    const QString infoPath = dir.filePath(QStringLiteral("war3map.w3i"));
    if (auto bytes = ReadWhole(infoPath, data->refusals)) {
        data->infoBytes = std::move(*bytes);
        // The parse is given the stored bytes, not the local ones, which end with this block.
        auto read = ReadMapInfo(infoPath.toStdString(), data->infoBytes);
        if (auto* failure = std::get_if<ReadFailure>(&read)) {
            data->refusals.push_back(std::move(*failure));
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
    // Refusals do not count: a folder whose files are all refused leaves this false.
    data->any = !data->objects.empty() || !data->scripts.empty() || data->info.has_value();
    return data;
}

} // namespace tintomat
