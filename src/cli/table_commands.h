#pragma once

#include "gamerules/text_kinds.h"
#include "platform/maps/map_table.h"
#include "stringtable/string_json.h"
#include "stringtable/table_check.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// How `verifier` checks a map's string table: every string by its own kind, each problem at
// its place in the table's file with the string's number and field.
struct TableCheckRequest
{
    QString map;      // a war3map.wts, or a map folder
    QString language; // a folder's locale, or empty for its own table
    TextKind unfielded = TextKind::Fragment;
    ProblemLevel least = ProblemLevel::Warning;
    bool strict = false;
    ProblemsJson* json = nullptr; // the problems gathered there rather than written as lines
};

// The exit status of that check: success, problems found, or the table could not be read
// (told).
int CheckMapTable(const TableCheckRequest& request);

// A map's table, or nothing with the reason told and `status` set.
std::optional<MapTable> ReadTable(const QString& map, const QString& language, int& status);

// The exit status the problems make: an error, or with `strict` any problem from `least` up.
int ProblemsStatus(const std::vector<TableProblem>& problems, ProblemLevel least, bool strict);

// The problems of a table from `least` up, one a line at their place in the file `name`
// ("war3map.wts:12:5: erreur: … [chaîne 4, A0B3 Tip]"); the exit status they make.
int WriteTableProblems(const std::string& name, const std::vector<TableProblem>& problems,
                       ProblemLevel least, bool strict);
struct MapFolderData;
// After a map folder's table: its data's files that do not read (told, the status "cannot
// read"), then the problems of its uses from `least` up, a line each (an unused string at its
// line in the table); the exit status, `status` made worse where they say so.
int WriteDataProblems(const std::string& tableName, const StringTable& table,
                      const MapFolderData& data, ProblemLevel least, bool strict, int status);
// The same as JSON, an object a problem; `language` the map folder's language whose table
// `name` is, empty for a map's own table.
std::string JsonProblems(const std::string& name, const std::vector<TableProblem>& problems,
                         ProblemLevel least, const std::string& language);

} // namespace tintomat
