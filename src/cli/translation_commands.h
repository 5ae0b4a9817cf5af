#pragma once

#include "gamerules/text_kinds.h"
#include "table_commands.h"

#include <QString>

namespace tintomat {

// The map's strings handed to translators: `map`'s own table as the source, the table of
// `language` (when given) as the translations, one PO entry a string; an entry whose source
// changed since the PO file at `po` was written marked to be looked at again. Exported over
// that file, everything of the translators' in it is kept, as msgmerge keeps it: a translation
// whose source changed, or that an import would refuse (`unfielded` the kind of strings of no
// field), is kept to be looked at again.
int ExportPo(const QString& map, const QString& language, const QString& po, TextKind unfielded);

// The translations of a PO file written into the table of `language` (the map's own without
// one, asked for by --source), safely: only where the entry's context and msgid still name the
// map's string, its placeholders and codes kept; what was done listed.
struct PoImportRequest
{
    QString map;
    QString language; // a new one's table is made from the source's
    QString po;
    TextKind unfielded = TextKind::Fragment;
    bool intoSource = false; // asked for by name: without a language, the import is refused
};
int ImportPo(const PoImportRequest& request);

// Each language of a map folder checked as `verifier` checks the folder's own table, by its
// own rules, and against the source (strings missing, codes, placeholders, words left), each
// problem at its place in the language's table. The exit status, as CheckMapTable's.
int CheckMapLanguages(const TableCheckRequest& request);

// The table of `language` brought in step with the map's own, as SynchronizeLocale does; what
// was done said, line by line.
int SynchronizeLanguage(const QString& map, const QString& language);

} // namespace tintomat
