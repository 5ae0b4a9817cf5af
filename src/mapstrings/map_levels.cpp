/*
 * Ties a map's data to its objects' values, and finds the object and level of a table string by
 * walking its uses.
 */
#include "map_levels.h"

#include "objectdata/object_fields.h"

namespace tintomat {

std::unique_ptr<MapLevels> MapLevels::Of(std::shared_ptr<const MapFolderData> data)
{
    if (!data || !data->any) {
        return nullptr;
    }
    auto levels = std::make_unique<MapLevels>();
    levels->held_ = std::make_shared<const Held>(std::move(data));
    return levels;
}

std::optional<MapLevels::LevelOf> MapLevels::ObjectOf(std::size_t number) const
{
    // The first use in a per-level field, at level 1 or above, decides, even where other objects
    // use the string too.
    for (const StringUse* use : Uses().UsesOf(number)) {
        const StringPlace& place = use->place;
        const auto kind = ObjectFileKindOfName(place.file);
        const ObjectField* field = kind ? FieldOfId(*kind, place.fieldId) : nullptr;
        if (field && field->perLevel && place.level >= 1) {
            return LevelOf{place.object, place.level, place.kind};
        }
    }
    return std::nullopt;
}

} // namespace tintomat
