/*
 * Writes where strings are used as JSON text, appended to the caller's string without clearing it.
 * AppendUsesJson separates with commas the objects that AppendPlaceJson builds, so an empty list
 * gives "[]".
 */
#include "use_json.h"

#include "json/json_text.h"

namespace tintomat {

void AppendPlaceJson(std::string& out, const StringPlace& place)
{
    // Starts with the comma, so it serves every key but the first, "ou". The name is not escaped:
    // pass only names that need none.
    const auto key = [&out](std::string_view name) {
        out += ",\"";
        out += name;
        out += "\":";
    };
    out += "{\"ou\":";
    // Each case must first write the value that "ou" is waiting for, before any key adds its
    // comma.
    switch (place.where) {
    case StringPlace::Where::Object:
        AppendJsonString(out, "objet");
        key("fichier");
        AppendJsonString(out, place.file);
        key("objet");
        AppendJsonString(out, place.object);
        key("champ");
        AppendJsonString(out, place.field);
        key("id");
        AppendJsonString(out, place.fieldId);
        key("niveau");
        out += std::to_string(place.level);
        break;
    case StringPlace::Where::Script:
        AppendJsonString(out, "script");
        key("fichier");
        AppendJsonString(out, place.file);
        key("ligne");
        out += std::to_string(place.line);
        key("colonne");
        out += std::to_string(place.column);
        key("appel");
        AppendJsonString(out, place.call);
        break;
    case StringPlace::Where::Info:
        AppendJsonString(out, "info");
        key("fichier");
        AppendJsonString(out, place.file);
        key("champ");
        AppendJsonString(out, place.infoField);
        break;
    }
    // From here on the keys are common to all three forms; an unknown kind is written as null, so
    // "genre" is never absent.
    key("genre");
    if (place.kind) {
        AppendJsonString(out, TextKindName(*place.kind));
    } else {
        out += "null";
    }
    key("editeur");
    out += place.editorOnly ? "true" : "false";
    out += '}';
}

void AppendUsesJson(std::string& out, const std::vector<const StringUse*>& uses)
{
    out += '[';
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        AppendPlaceJson(out, uses[i]->place);
    }
    out += ']';
}

} // namespace tintomat
