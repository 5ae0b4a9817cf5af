#include "data_fields.h"

namespace tintomat {

namespace {

StringField FieldOfPlace(const StringPlace& place)
{
    switch (place.where) {
    // The field's plain name, as the comments write it, so that each level's Tip meets its
    // object's Hotkey in the table's check.
    case StringPlace::Where::Object:
        return {place.object, place.field};
    case StringPlace::Where::Script:
        return {place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column),
                place.call};
    case StringPlace::Where::Info:
        return {place.file, place.infoField};
    }
    return {};
}

} // namespace

DataFields DataFieldsOf(const MapStringUses& uses)
{
    DataFields out;
    for (const StringUse& use : uses.Uses()) {
        if (!use.number || !use.place.kind) {
            continue;
        }
        const auto found = out.find(*use.number);
        // A use the game shows beats one only the editor shows.
        if (found != out.end() && !(found->second.editorOnly && !use.place.editorOnly)) {
            continue;
        }
        out[*use.number] =
            DataField{FieldOfPlace(use.place), *use.place.kind, use.place.editorOnly};
    }
    return out;
}

} // namespace tintomat
