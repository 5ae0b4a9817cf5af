#pragma once

#include "gamerules/text_kinds.h"

#include <QString>

namespace tintomat {

// The map's strings handed to translators: `map`'s own table as the source, the table of
// `language` (when given) as the translations, one PO entry a string; an entry whose source
// changed since the PO file at `po` was written marked to be looked at again.
int ExportPo(const QString& map, const QString& language, const QString& po);

// The translations of a PO file written into the table of `language` (the map's own without
// one), safely, those whose placeholders or codes break refused; what was done listed.
int ImportPo(const QString& map, const QString& language, const QString& po, TextKind unfielded);

} // namespace tintomat
