#pragma once

#include "level_checks.h"
#include "mapuses/string_uses.h"
#include "object_values.h"
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"

namespace tintomat {

// The placeholder problems of the map's uses (MapPlaceholderProblems), those of the table's
// strings added to its check as each string's own, at the string's line, in the words
// `verifier` tells them. A problem of no string of the table (an inline text, a level the map
// gives no text) has no row to be told in, and is left to `verifier`. The inline texts are read
// as `inlineText` gives them (an edit not yet written), else as their files hold them.
void AddPlaceholderProblems(TableCheck& check, const StringTable& table, const MapStringUses& uses,
                            const ObjectValues& values, const InlineTextOf& inlineText = {});

} // namespace tintomat
