/*
 * Turns a string's place into the name and the listing columns it is shown by, and finds the use a
 * name stands for. The conversions branch on where the string lives: object data, script or info.
 * FindInline does not take a name apart: it builds the name of each inline use with the same
 * functions and compares, so a change of format holds in both directions.
 */
#include "inline_name.h"

#include "stringtable/string_fields.h"

namespace tintomat {

namespace {

std::string ObjectName(const StringPlace& place, std::string_view field)
{
    std::string name = place.file + ":" + place.object + ":" + std::string(field);
    // Level 0 stands for no level, so the name then ends at the field: "war3map.w3u:h000:Name".
    if (place.level > 0) {
        name += ":" + std::to_string(place.level);
    }
    return name;
}

} // namespace

std::string InlineName(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return ObjectName(place, place.field);
    case StringPlace::Where::Script:
        return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
    case StringPlace::Where::Info:
        return place.file + ":" + place.infoField;
    }
    // Reached only by a value outside the enumeration, as the switch returns for each named place.
    return place.file;
}

std::string_view InlineSource(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return "objet";
    case StringPlace::Where::Script:
        return "script";
    case StringPlace::Where::Info:
        return "info";
    }
    return "objet";
}

std::string InlineObject(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return place.object;
    case StringPlace::Where::Script:
        return place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column);
    case StringPlace::Where::Info:
        return place.file;
    }
    return {};
}

std::string InlineField(const StringPlace& place)
{
    switch (place.where) {
    case StringPlace::Where::Object:
        return place.field;
    case StringPlace::Where::Script:
        return place.call;
    case StringPlace::Where::Info:
        return place.infoField;
    }
    return {};
}

bool NamesAnInlineString(std::string_view name)
{
    return name.find(':') != std::string_view::npos;
}

std::optional<std::size_t> FindInline(const MapStringUses& uses, std::string_view name)
{
    for (std::size_t i = 0; i < uses.Uses().size(); ++i) {
        const StringUse& use = uses.Uses()[i];
        // A use with a number is the table's string and goes by that number, so it never matches
        // here.
        if (use.number) {
            continue;
        }
        // The first match in the order of the uses wins. The field's id is tried for objects only,
        // the other places having none.
        if (EqualIgnoringCase(InlineName(use.place), name) ||
            (use.place.where == StringPlace::Where::Object &&
             EqualIgnoringCase(ObjectName(use.place, use.place.fieldId), name))) {
            return i;
        }
    }
    return std::nullopt;
}

bool EditableInline(const StringPlace& place)
{
    return place.where == StringPlace::Where::Object;
}

} // namespace tintomat
