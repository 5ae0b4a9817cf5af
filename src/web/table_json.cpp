/*
 * Writes a map's string table and its check as one JSON object for the page. Problems are first
 * grouped by string number, then the strings are written in table order, each with its group;
 * problems without a number go last, under "avis".
 */
#include "table_json.h"

#include "stringtable/string_json.h"

#include "json/json_text.h"
#include <map>

namespace tintomat {

namespace {

void AppendProblem(std::string& out, const TableProblem& problem)
{
    out += "{\"niveau\":";
    AppendJsonString(out, LevelWord(problem.level));
    out += ",\"ligne\":" + std::to_string(problem.line) + ",\"message\":";
    AppendJsonString(out, problem.message);
    out += '}';
}

} // namespace

std::string TableJson(const StringTable& table, const TableCheck& check)
{
    // Each string's problems beside it; what belongs to no one string apart.
    std::map<std::uint64_t, std::vector<const TableProblem*>> byNumber;
    std::vector<const TableProblem*> apart;
    for (const TableProblem& problem : check.Problems()) {
        (problem.number ? byNumber[*problem.number] : apart).push_back(&problem);
    }
    std::string out = "{\"strings\":[";
    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
        const TableString& string = table.Strings()[i];
        // The check's strings are matched to the table's by index, so both must come from the same
        // table.
        const CheckedString& checked = check.Strings()[i];
        out += i == 0 ? "{" : ",{";
        // The summary writes members only: the braces around it are written here, since more
        // members follow.
        AppendStringSummaryJson(out, string, checked);
        out += ",\"modifiee\":";
        out += table.Edited(i) ? "true" : "false";
        out += ",\"visible\":";
        AppendJsonString(out, VisibleStart(table.CurrentText(i)));
        out += ",\"texte\":";
        AppendJsonString(out, table.CurrentText(i));
        out += ",\"problemes\":[";
        // A repeated number's problems are the first string's, which the game takes.
        if (!string.repeated) {
            bool first = true;
            // A string without problems gets an empty list from the map, and so an empty array. If
            // two strings bear number 3, the first lists all problems of 3 and the repeated one
            // none.
            for (const TableProblem* problem : byNumber[string.number]) {
                out += first ? "" : ",";
                first = false;
                AppendProblem(out, *problem);
            }
        }
        out += "]}";
    }
    out += "],\"avis\":[";
    for (std::size_t i = 0; i < apart.size(); ++i) {
        out += i == 0 ? "" : ",";
        AppendProblem(out, *apart[i]);
    }
    return out + "]}";
}

} // namespace tintomat
