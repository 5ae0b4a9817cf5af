#pragma once

#include "string_table.h"
#include "table_check.h"

#include <string>

namespace tintomat {

// What the listings in JSON say of every string, the command line's and the web page's alike:
// the members "numero", "objet", "champ", "genre", "octets", "erreurs", "avertissements" and
// "remarques", without the braces around them.
void AppendStringSummaryJson(std::string& out, const TableString& string,
                             const CheckedString& checked);

} // namespace tintomat
