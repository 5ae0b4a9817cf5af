#pragma once

#include "stringtable/string_table.h"
#include "stringtable/table_check.h"

#include <string>

namespace tintomat {

// A map's strings as the page lists them, JSON: {"strings": [{"numero", "objet", "champ",
// "genre", "octets", "erreurs", "avertissements", "remarques", "modifiee", "visible", "texte",
// "problemes": [{"niveau", "ligne", "message"}]}], "avis": [the table's own notices]}.
std::string TableJson(const StringTable& table, const TableCheck& check);

} // namespace tintomat
