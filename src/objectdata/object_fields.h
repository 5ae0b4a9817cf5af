#pragma once

#include "gamerules/text_kinds.h"
#include "objectdata/object_file_kind.h"

#include <span>
#include <string_view>

namespace tintomat {

// A text field of object data, by the four-character id the files use.
struct ObjectField
{
    ObjectFileKind file;
    std::string_view id;   // "utip"
    std::string_view name; // the field's name in the editor's comments and its data: "Tip"
    TextKind kind;         // how the game shows it; for an editor-only field, how the editor does
    bool perLevel;         // one value per level, the modification's level saying which
    bool editorOnly;       // shown by the editor only, never checked as the game's text
    bool list;             // comma-separated values, each a text of the kind
};

// Every text field the program knows, from the game's metadata tables (UnitMetaData,
// AbilityMetaData, UpgradeMetaData, DestructableMetaData, DoodadMetaData and the buffs' of game
// 1.27: id and field name), as the team's notes on map files (MAPFILES.md) list them. Units and
// items share their fields. Other string fields (models, icons, target lists) are not text the
// game shows.
std::span<const ObjectField> ObjectFields();

// The field of that id in that kind of file, or nothing for a field that holds no text.
const ObjectField* FieldOfId(ObjectFileKind file, std::string_view id);

} // namespace tintomat
