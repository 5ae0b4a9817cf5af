#pragma once

#include <optional>
#include <string_view>

namespace tintomat {

// What a map's object file holds, by its name's extension; the Skin variants
// (war3mapSkin.w3u…) have the same layout as the plain ones.
enum class ObjectFileKind
{
    Units,         // .w3u
    Items,         // .w3t
    Destructibles, // .w3b
    Doodads,       // .w3d
    Abilities,     // .w3a
    Buffs,         // .w3h
    Upgrades,      // .w3q
};

// The kind of a file named so ("war3map.w3a", "war3mapSkin.W3U", a path); nothing for another.
std::optional<ObjectFileKind> ObjectFileKindOfName(std::string_view name);

// Whether each modification of the kind's files carries a level and a data column: abilities,
// doodads and upgrades, whose values differ by level (a doodad's by variation).
bool HasLevels(ObjectFileKind kind);

} // namespace tintomat
