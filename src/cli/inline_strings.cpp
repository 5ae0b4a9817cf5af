#include "inline_strings.h"

#include "cli_io.h"
#include "commands.h"
#include "exit_status.h"
#include "mapuses/inline_name.h"
#include "mapuses/use_json.h"
#include "platform/maps/map_archive.h"
#include "platform/maps/map_member.h"
#include "stringtable/table_check.h"
#include "terminal_text.h"

#include "json/json_text.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <map>

namespace tintomat {

namespace {

// The inline strings worth listing: those that are text. A literal no text native shows, a
// model's path, is none.
bool Listed(const StringUse& use)
{
    return !use.number && use.place.kind.has_value();
}

// Errors, warnings and remarks of each use, by its index.
std::map<std::size_t, std::array<std::size_t, 3>> CountsOf(const MapStringUses& uses)
{
    std::map<std::size_t, std::array<std::size_t, 3>> counts;
    for (const UseProblem& problem : uses.Problems({})) {
        if (problem.use && !uses.Uses()[*problem.use].number) {
            const auto level = static_cast<std::size_t>(problem.level);
            if (level < 3) {
                ++counts[*problem.use][level];
            }
        }
    }
    return counts;
}

std::string ObjectOf(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return place.object;
    case StringPlace::Where::Script:
        return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
    case StringPlace::Where::Info:
        return place.file;
    }
    return {};
}

std::string FieldOf(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return place.field;
    case StringPlace::Where::Script:
        return place.call;
    case StringPlace::Where::Info:
        return place.infoField;
    }
    return {};
}

std::string_view SourceOf(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return "objet";
    case StringPlace::Where::Script:
        return "script";
    case StringPlace::Where::Info:
        return "info";
    }
    return "objet";
}

std::optional<std::size_t> Found(const MapFolderData& data, const QString& name)
{
    const std::optional<std::size_t> found = FindInline(data.uses, name.trimmed().toStdString());
    if (!found) {
        TellError(QStringLiteral("la carte n'a pas de chaîne en ligne « %1 »").arg(name));
    }
    return found;
}

} // namespace

std::string InlineListing(const MapFolderData& data, bool onlyProblems)
{
    std::string out;
    const auto counts = CountsOf(data.uses);
    for (std::size_t i = 0; i < data.uses.Uses().size(); ++i) {
        const StringUse& use = data.uses.Uses()[i];
        if (!Listed(use)) {
            continue;
        }
        const auto found = counts.find(i);
        const std::array<std::size_t, 3> problems =
            found != counts.end() ? found->second : std::array<std::size_t, 3>{};
        if (onlyProblems && problems[0] == 0 && problems[1] == 0) {
            continue;
        }
        const StringPlace& place = use.place;
        std::string line =
            InlineName(place) + '\t' + std::string(SourceOf(place)) + '\t' + ObjectOf(place) +
            '\t' + FieldOf(place) + '\t' + (place.level > 0 ? std::to_string(place.level) : "") +
            '\t' + std::string(TextKindName(*place.kind)) + '\t' + std::to_string(use.text.size()) +
            '\t' + std::to_string(problems[0]) + '\t' + std::to_string(problems[1]) + '\t';
        std::string visible = VisibleStart(use.text);
        std::replace(visible.begin(), visible.end(), '\t', ' ');
        line += visible;
        AppendVisible(out, line);
        out += '\n';
    }
    return out;
}

void AppendInlineJson(std::string& out, const MapFolderData& data, bool onlyProblems, bool& first)
{
    const auto counts = CountsOf(data.uses);
    for (std::size_t i = 0; i < data.uses.Uses().size(); ++i) {
        const StringUse& use = data.uses.Uses()[i];
        if (!Listed(use)) {
            continue;
        }
        const auto found = counts.find(i);
        const std::array<std::size_t, 3> problems =
            found != counts.end() ? found->second : std::array<std::size_t, 3>{};
        if (onlyProblems && problems[0] == 0 && problems[1] == 0) {
            continue;
        }
        out += first ? "\n" : ",\n";
        first = false;
        const StringPlace& place = use.place;
        out += "{\"nom\":";
        AppendJsonString(out, InlineName(place));
        out += ",\"objet\":";
        AppendJsonString(out, ObjectOf(place));
        out += ",\"champ\":";
        AppendJsonString(out, FieldOf(place));
        out += ",\"ou\":";
        AppendJsonString(out, SourceOf(place));
        out += ",\"niveau\":" + std::to_string(place.level) + ",\"genre\":";
        AppendJsonString(out, TextKindName(*place.kind));
        out += ",\"octets\":" + std::to_string(use.text.size()) +
               ",\"erreurs\":" + std::to_string(problems[0]) +
               ",\"avertissements\":" + std::to_string(problems[1]) +
               ",\"remarques\":" + std::to_string(problems[2]) +
               ",\"modifiable\":" + (EditableInline(place) ? "true" : "false") +
               ",\"utilisations\":";
        AppendUsesJson(out, {&use});
        out += ",\"texte\":";
        AppendJsonString(out, use.text);
        out += '}';
    }
}

int WriteInlineText(const QString& map, const QString& name)
{
    const std::unique_ptr<MapFolderData> data = ReadMapData(map);
    if (!data) {
        TellError(QStringLiteral("%1 : une table seule n'a pas de chaîne en ligne : le dossier "
                                 "ou l'archive de la carte est nécessaire")
                      .arg(QDir::toNativeSeparators(map)));
        return kExitUsage;
    }
    for (const std::string& refusal : data->refusals) {
        TellError(QString::fromStdString(refusal));
    }
    const std::optional<std::size_t> found = Found(*data, name);
    if (!found) {
        return kExitUsage;
    }
    return WriteResult(data->uses.Uses()[*found].text);
}

int ReplaceInlineString(const QString& map, const QString& name, std::string fresh)
{
    const std::string wanted = name.trimmed().toStdString();
    const std::string fileName = wanted.substr(0, wanted.find(':'));
    if (!QFileInfo(map).isDir() && !IsMapArchive(map)) {
        TellError(QStringLiteral("%1 : une table seule n'a pas de chaîne en ligne : le dossier "
                                 "ou l'archive de la carte est nécessaire")
                      .arg(QDir::toNativeSeparators(map)));
        return kExitUsage;
    }
    // Held from reading the map to writing it, as a table's save holds it.
    FileError busy;
    const std::optional<FileLock> lock = LockMapMember(map, fileName.c_str(), busy);
    if (!lock) {
        TellError(QStringLiteral("%1 : %2").arg(busy.path, busy.reason));
        return kExitCannotWrite;
    }
    const std::unique_ptr<MapFolderData> data = ReadMapData(map);
    for (const std::string& refusal : data->refusals) {
        TellError(QString::fromStdString(refusal));
    }
    if (!data->refusals.empty()) {
        return kExitCannotRead;
    }
    const std::optional<std::size_t> found = Found(*data, name);
    if (!found) {
        return kExitUsage;
    }
    const StringPlace& place = data->uses.Uses()[*found].place;
    if (!EditableInline(place)) {
        TellError(QStringLiteral("« %1 » : le script et les informations de la carte sont lus, "
                                 "jamais réécrits")
                      .arg(name));
        return kExitUsage;
    }
    const auto objects =
        std::find_if(data->objects.begin(), data->objects.end(), [&](const ObjectData& candidate) {
            return candidate.FileName() == place.file;
        });
    if (const auto refusal = objects->Edit(place.modification, std::move(fresh))) {
        TellError(QStringLiteral("« %1 » : %2").arg(name, QString::fromStdString(refusal->reason)));
        return kExitUsage;
    }
    if (objects->CurrentText(place.modification) == objects->Text(place.modification)) {
        return kExitSuccess; // the same text: the file stays as it is
    }
    if (IsMapArchive(map) && !QFileInfo(map).isDir() && IsSignedArchive(map)) {
        TellError(QStringLiteral("%1 : la carte est signée ; l'enregistrer retire sa signature")
                      .arg(QDir::toNativeSeparators(map)));
    }
    if (const auto error = WriteMapMember(map, place.file.c_str(), objects->Written(), &*lock)) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return error->unreadable ? kExitCannotRead : kExitCannotWrite;
    }
    return kExitSuccess;
}

} // namespace tintomat
