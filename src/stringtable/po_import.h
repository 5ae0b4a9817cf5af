#pragma once

#include "gamerules/text_kinds.h"
#include "po_entry.h"
#include "po_map_data.h"
#include "string_table.h"

#include <string>

namespace tintomat {

// What an import does of one entry of a PO file, and what it says of it in French.
struct ImportVerdict
{
    enum class Kind
    {
        Nothing, // untranslated, obsolete, or the text the table already holds
        Written,
        Refused,
        Left, // to be looked at again, no string's, or the source's own words
    };
    Kind kind = Kind::Nothing;
    std::string said; // "chaîne 3 : écrite", "chaîne 2 : refusée : …"
};

// The map's tables an import reads: the source the entries were made from, and the table the
// translations go into (the same one when no language is given).
struct ImportTables
{
    const StringTable& source;
    StringTable& target;
    TextKind unfielded; // the kind of the strings of no field
    // The map's own data, where the export had it: the fields its contexts name.
    const PoMapData* data = nullptr;
};

// The entry's translation edited into the target where everything the entry says of its
// string still holds: its context's number, object and field, its msgid against the source
// as it is now; and where it keeps the source's placeholders and codes.
ImportVerdict ImportEntry(const PoEntry& entry, ImportTables& tables);

} // namespace tintomat
