#pragma once

#include "string_table.h"
#include "table_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// What the listings in JSON say of every string, the command line's and the web page's alike:
// the members "numero", "objet", "champ", "genre", "octets", "erreurs", "avertissements" and
// "remarques", without the braces around them.
void AppendStringSummaryJson(std::string& out, const TableString& string,
                             const CheckedString& checked);

// The problems every check lists, as JSON, for scripts: one array of objects, each
// {"fichier", "ligne", "colonne", "niveau", "message", "chaine", "objet", "champ", "langue"}:
// "chaine" the string's number or null, "objet" and "champ" empty for a string of no field,
// "langue" the map folder's language the table is of, or null for the map's own. The one
// writer of that shape; the manual page documents it.
class ProblemsJson;

// One problem as ProblemsJson writes it, braces included.
void AppendProblemJson(std::string& out, std::string_view name, const TableProblem& problem,
                       std::string_view language);

class ProblemsJson
{
public:
    // The problems of the file `name` from `least` up, `language` empty for none.
    void Add(std::string_view name, const std::vector<TableProblem>& problems, ProblemLevel least,
             std::string_view language = {});
    void Add(std::string_view name, const TableProblem& problem, std::string_view language = {});
    // The array, closed, ending with a line end.
    std::string Finished() const;

private:
    std::string out_ = "[";
    bool first_ = true;
};

} // namespace tintomat
