#pragma once

#include "mapuses/map_files.h"
#include "mapuses/string_uses.h"
#include "placeholders/object_tooltips.h"
#include "placeholders/object_values.h"

#include <memory>
#include <optional>
#include <string>

namespace tintomat {

// What a map's object data says of its objects' levels: their values for the placeholders, and
// which string is which level's tooltip of which object. Made from the map's data as the one
// reader of a folder or an archive gathers it.
class MapLevels
{
public:
    // Nothing for a map without any of the files the data is read from (a table on its own).
    // The data is the one read the inline strings' rows edit: the levels read its values and
    // its uses as the files hold them, never the edits, which leave both as they were.
    static std::unique_ptr<MapLevels> Of(std::shared_ptr<const MapFolderData> data);

    std::shared_ptr<const ObjectValues> Values() const { return {held_, &held_->values}; }
    const MapStringUses& Uses() const { return held_->data->uses; }

    // The object of levels whose tooltip the table's string `number` is, and its level.
    struct LevelOf
    {
        std::string object;
        int level = 0;
        std::optional<TextKind> kind; // as the object data says the game shows it
    };
    std::optional<LevelOf> ObjectOf(std::size_t number) const;

private:
    // The values view the data's object files: held together, and kept by whoever still
    // fills a preview with them.
    struct Held
    {
        explicit Held(std::shared_ptr<const MapFolderData> read)
            : data(std::move(read)), values(data->objects)
        {
        }
        std::shared_ptr<const MapFolderData> data;
        ObjectValues values;
    };
    std::shared_ptr<const Held> held_;
};

} // namespace tintomat
