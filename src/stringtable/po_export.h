#pragma once

#include "gamerules/text_kinds.h"
#include "po_entry.h"
#include "po_map_data.h"
#include "string_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tintomat {

// The entries a PO file gets of a map's strings, merged with those of the file exported before
// as msgmerge merges: every translation of the translators' kept, to be looked at again where
// the source changed (its old text as the previous msgid) or where an import would refuse it
// (the reason as a translator's comment); the entries of strings gone kept as obsolete.
struct PoExport
{
    std::vector<PoEntry> entries;
    std::vector<std::string> leftOut; // "chaîne N : laissée hors du fichier PO : why", French
    std::size_t strings = 0;          // entries of the map's strings
    std::size_t translated = 0;
    std::size_t outdated = 0; // fuzzy
    std::size_t gone = 0;     // obsolete entries kept of the previous file
};

// `source` the map's own table, `translation` the language's (or none), `previous` the entries
// of the file exported before, `unfielded` the kind of the strings of no field; with the map's
// `data`, each string's context names the field and level the data gives, and its comments the
// places that use it before the editor's comment.
PoExport ExportEntries(const StringTable& source, const StringTable* translation,
                       std::vector<PoEntry> previous, TextKind unfielded,
                       const PoMapData* data = nullptr);

} // namespace tintomat
