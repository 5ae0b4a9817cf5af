/*
 * Lists, prints and replaces the strings that a map's files hold outside its string table. Both
 * listings are fed by ForEachListed, which filters the uses and joins each to its problem counts
 * by index, so text and JSON show the same rows with the same numbers. Printing a string resolves
 * its name to an index into the uses. Replacing one goes on to a row of InlineStrings, edits it in
 * memory and writes the files under a lock taken before the map is read.
 */
#include "inline_strings.h"

#include "cli_io.h"
#include "commands.h"
#include "exit_status.h"
#include "mapuses/inline_name.h"
#include "mapuses/inline_strings.h"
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

// Errors, warnings and remarks of each use, by its index.
std::map<std::size_t, std::array<std::size_t, 3>> CountsOf(const MapStringUses& uses)
{
    // Sparse: a use without a counted problem has no entry. The first ++ on a use creates its
    // array zeroed, so two errors and one remark on use 7 give {2, 0, 1} under key 7.
    std::map<std::size_t, std::array<std::size_t, 3>> counts;
    for (const UseProblem& problem : uses.Problems({})) {
        // A problem may belong to no use, and a use with a number refers to a string of the table,
        // so neither is counted here.
        if (problem.use && !uses.Uses()[*problem.use].number) {
            const auto level = static_cast<std::size_t>(problem.level);
            // The level is used as an array slot, so a value past the third would write out of
            // bounds.
            if (level < 3) {
                ++counts[*problem.use][level];
            }
        }
    }
    return counts;
}

// Each inline string listed, with its problems counted, in the files' order: the text listing
// and the JSON one walk the same rows.
template <typename Take> void ForEachListed(const MapFolderData& data, bool onlyProblems, Take take)
{
    // Counted once before the loop. The keys are positions in Uses(), so i must keep counting the
    // skipped uses too.
    const auto counts = CountsOf(data.uses);
    for (std::size_t i = 0; i < data.uses.Uses().size(); ++i) {
        const StringUse& use = data.uses.Uses()[i];
        if (!ListedInline(use)) {
            continue;
        }
        const auto found = counts.find(i);
        const std::array<std::size_t, 3> problems =
            found != counts.end() ? found->second : std::array<std::size_t, 3>{};
        // Remarks alone do not keep a row: {0, 0, 3} is dropped, {0, 1, 0} stays.
        if (onlyProblems && problems[0] == 0 && problems[1] == 0) {
            continue;
        }
        take(use, problems);
    }
}

// Gives an index into Uses(), not a row of InlineStrings. The name is trimmed for the search but
// told as typed, and since the error is told here, callers only choose an exit status.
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
    ForEachListed(data, onlyProblems,
                  [&out](const StringUse& use, const std::array<std::size_t, 3>& problems) {
                      const StringPlace& place = use.place;
                      // Ten columns split by tabs. A level of 0 leaves its column empty but keeps
                      // the tab, so the later columns do not shift. Dereferencing the kind relies
                      // on ListedInline passing only places that have one.
                      std::string line =
                          InlineName(place) + '\t' + std::string(InlineSource(place)) + '\t' +
                          InlineObject(place) + '\t' + InlineField(place) + '\t' +
                          (place.level > 0 ? std::to_string(place.level) : "") + '\t' +
                          std::string(TextKindName(*place.kind)) + '\t' +
                          std::to_string(use.text.size()) + '\t' + std::to_string(problems[0]) +
                          '\t' + std::to_string(problems[1]) + '\t';
                      std::string visible = VisibleStart(use.text);
                      // A tab inside the text would read as one more column.
                      std::replace(visible.begin(), visible.end(), '\t', ' ');
                      line += visible;
                      AppendVisible(out, line);
                      out += '\n';
                  });
    return out;
}

void AppendInlineJson(std::string& out, const MapFolderData& data, bool onlyProblems, bool& first)
{
    ForEachListed(data, onlyProblems,
                  [&](const StringUse& use, const std::array<std::size_t, 3>& problems) {
                      // `first` belongs to the caller and outlives the call, so entries from
                      // several calls can share one array. With no row listed it stays as it was,
                      // and the brackets are left to the caller.
                      out += first ? "\n" : ",\n";
                      first = false;
                      const StringPlace& place = use.place;
                      out += "{\"nom\":";
                      AppendJsonString(out, InlineName(place));
                      out += ",\"objet\":";
                      AppendJsonString(out, InlineObject(place));
                      out += ",\"champ\":";
                      AppendJsonString(out, InlineField(place));
                      out += ",\"ou\":";
                      AppendJsonString(out, InlineSource(place));
                      // Unlike the text listing, a level of 0 is written as 0, and the remarks get
                      // a key of their own below.
                      out += ",\"niveau\":" + std::to_string(place.level) + ",\"genre\":";
                      AppendJsonString(out, TextKindName(*place.kind));
                      out += ",\"octets\":" + std::to_string(use.text.size()) +
                             ",\"erreurs\":" + std::to_string(problems[0]) +
                             ",\"avertissements\":" + std::to_string(problems[1]) +
                             ",\"remarques\":" + std::to_string(problems[2]) +
                             ",\"modifiable\":" + (EditableInline(place) ? "true" : "false") +
                             ",\"utilisations\":";
                      // AppendUsesJson takes a list of uses; an inline string is passed as a list
                      // of one.
                      AppendUsesJson(out, {&use});
                      out += ",\"texte\":";
                      AppendJsonString(out, use.text);
                      out += '}';
                  });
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
    // Refusals are told but do not end the command: the name may still be found in what was read.
    // ReplaceInlineString is stricter and stops on them.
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
    // The lock needs the file's name before the map is read, so it is cut from the string's name:
    // "a.b:c" gives "a.b". Without a colon, find returns npos and the whole name is kept.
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
    // Nothing is written back to a map that was only partly read.
    if (!data->refusals.empty()) {
        return kExitCannotRead;
    }
    // Only tells an unknown name from a known one that cannot be edited; the index itself is not
    // used, as Edit counts in rows.
    const std::optional<std::size_t> found = Found(*data, name);
    if (!found) {
        return kExitUsage;
    }
    InlineStrings strings(*data);
    const std::optional<std::size_t> row = strings.RowNamed(name.trimmed().toStdString());
    // A literal of no known kind is no row; a listed script's or info's text refuses its edit.
    if (!row) {
        TellError(QStringLiteral("« %1 » : le script et les informations de la carte sont lus, "
                                 "jamais réécrits")
                      .arg(name));
        return kExitUsage;
    }
    // The edit changes only `strings` in memory, so a refused text leaves the map's files as they
    // were.
    if (const auto refusal = strings.Edit(*row, std::move(fresh))) {
        TellError(QStringLiteral("« %1 » : %2").arg(name, QString::fromStdString(refusal->reason)));
        return kExitUsage;
    }
    if (!strings.AnyEdited()) {
        return kExitSuccess; // the same text: the file stays as it is
    }
    // A notice only: the save below still goes ahead. Coming after the AnyEdited test, it is not
    // shown when the text is unchanged.
    if (IsMapArchive(map) && !QFileInfo(map).isDir() && IsSignedArchive(map)) {
        TellError(QStringLiteral("%1 : la carte est signée ; l'enregistrer retire sa signature")
                      .arg(QDir::toNativeSeparators(map)));
    }
    // The lock already held is handed over, so the write happens under the same hold as the read.
    if (const auto error =
            WriteMapMembers(map, strings.EditedFiles(), &*lock, strings.ReadFiles())) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return error->unreadable ? kExitCannotRead : kExitCannotWrite;
    }
    return kExitSuccess;
}

} // namespace tintomat
