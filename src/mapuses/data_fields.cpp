#include "data_fields.h"

namespace tintomat {

namespace {

StringField FieldOfPlace(const StringPlace& place)
{
    switch (place.where) {
    // The field's plain name, as the comments write it, so that each level's Tip meets its
    // object's Hotkey in the table's check.
    case StringPlace::Where::Object:
        return {place.object, place.field, false, FieldSource::Object, place.level};
    case StringPlace::Where::Script:
        return {place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column),
                place.call, false, FieldSource::Script};
    case StringPlace::Where::Info:
        return {place.file, place.infoField, false, FieldSource::Info};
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

PoMapData PoMapDataOf(const MapStringUses& uses)
{
    PoMapData data{DataFieldsOf(uses), {}};
    for (const StringUse& use : uses.Uses()) {
        if (use.number) {
            data.places[*use.number].push_back(DescribePlace(use.place));
        }
    }
    return data;
}

} // namespace tintomat
