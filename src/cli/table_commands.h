#pragma once

#include "gamerules/text_kinds.h"

#include <QString>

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
};

// The exit status of that check: success, problems found, or the table could not be read
// (told).
int CheckMapTable(const TableCheckRequest& request);

} // namespace tintomat
