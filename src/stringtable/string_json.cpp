#include "string_json.h"

#include "json/json_text.h"

namespace tintomat {

void AppendStringSummaryJson(std::string& out, const TableString& string,
                             const CheckedString& checked)
{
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

} // namespace tintomat
