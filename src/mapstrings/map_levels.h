#pragma once

#include "mapuses/string_uses.h"
#include "placeholders/object_tooltips.h"
#include "placeholders/object_values.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace tintomat {

// What a map folder's object data says of its objects' levels: their values for the
// placeholders, and which string is which level's tooltip of which object.
class MapLevels
{
public:
    // The folder's object files that read (units, items, abilities, buffs, upgrades); nothing
    // for a path that is no folder, or a folder without any.
    static std::unique_ptr<MapLevels> ReadFolder(const QString& folder);

    std::shared_ptr<const ObjectValues> Values() const { return {owner_, &owner_->Values()}; }
    const MapStringUses& Uses() const { return uses_; }

    // The object of levels whose tooltip the table's string `number` is, and its level.
    struct LevelOf
    {
        std::string object;
        int level = 0;
        std::optional<TextKind> kind; // as the object data says the game shows it
    };
    std::optional<LevelOf> ObjectOf(std::size_t number) const;

private:
    std::shared_ptr<const OwnedObjectValues> owner_;
    MapStringUses uses_;
};

} // namespace tintomat
