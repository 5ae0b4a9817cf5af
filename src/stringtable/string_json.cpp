/*
 * Writes a table's strings and problems as JSON text, appending piece by piece to a string. Names,
 * messages and other words go through AppendJsonString, while numbers and member names are added
 * as they are. ProblemsJson gathers the objects AppendProblemJson makes into one array, which
 * Finished closes.
 */
#include "string_json.h"

#include "json/json_text.h"

namespace tintomat {

void AppendStringSummaryJson(std::string& out, const TableString& string,
                             const CheckedString& checked)
{
    // Begins and ends without a comma, so the caller sets the braces and any comma between its own
    // members and these.
    out += "\"numero\":" + std::to_string(string.number) + ",\"objet\":";
    AppendJsonString(out, checked.field ? checked.field->object : "");
    out += ",\"champ\":";
    AppendJsonString(out, checked.field ? checked.field->field : "");
    out += ",\"ou\":";
    AppendJsonString(out,
                     FieldSourceName(checked.field ? checked.field->source : FieldSource::Table));
    out += ",\"niveau\":" + std::to_string(checked.field ? checked.field->level : 0);
    out += ",\"genre\":";
    AppendJsonString(out, TextKindName(checked.kind));
    out += ",\"octets\":" + std::to_string(checked.bytes) +
           ",\"erreurs\":" + std::to_string(checked.problems[0]) +
           ",\"avertissements\":" + std::to_string(checked.problems[1]) +
           ",\"remarques\":" + std::to_string(checked.problems[2]);
}

void ProblemsJson::Add(std::string_view name, const std::vector<TableProblem>& problems,
                       ProblemLevel least, std::string_view language)
{
    for (const TableProblem& problem : problems) {
        // Graver levels compare lower: `least` itself and what is graver pass.
        if (problem.level <= least) {
            Add(name, problem, language);
        }
    }
}

void ProblemsJson::Add(std::string_view name, const TableProblem& problem,
                       std::string_view language)
{
    // The comma goes before an object, never behind it, so the array needs no mending at its end.
    out_ += first_ ? "\n" : ",\n";
    first_ = false;
    AppendProblemJson(out_, name, problem, language);
}

void AppendProblemJson(std::string& out, std::string_view name, const TableProblem& problem,
                       std::string_view language)
{
    out += "{\"fichier\":";
    AppendJsonString(out, name);
    out += ",\"ligne\":" + std::to_string(problem.line) +
           ",\"colonne\":" + std::to_string(problem.column) + ",\"niveau\":";
    AppendJsonString(out, LevelWord(problem.level));
    out += ",\"message\":";
    AppendJsonString(out, problem.message);
    out += ",\"chaine\":" + (problem.number ? std::to_string(*problem.number) : "null");
    out += ",\"objet\":";
    AppendJsonString(out, problem.field ? problem.field->object : "");
    out += ",\"champ\":";
    AppendJsonString(out, problem.field ? problem.field->field : "");
    out += ",\"langue\":";
    if (language.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, language);
    }
    out += '}';
}

std::string ProblemsJson::Finished() const
{
    // The end is added to a copy: more problems can be added after this call, and an array of none
    // reads "[\n]\n".
    return out_ + "\n]\n";
}

} // namespace tintomat
