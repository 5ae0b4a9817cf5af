#pragma once

#include "mapuses/string_uses.h"
#include "object_values.h"
#include "stringtable/string_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// One text of an object's tooltip as the map holds it: the table's string it refers to, or the
// object data's own (inline).
struct TooltipText
{
    std::string text;
    std::optional<std::size_t> number; // the table's string
    std::size_t use = 0;               // in MapStringUses::Uses()
};

// An object's title and body at one level (0 for an object without levels).
struct LevelTooltip
{
    int level = 0;
    std::optional<TooltipText> tip;
    std::optional<TooltipText> ubertip;
};

// The tooltips of one object, level by level, from 1 to its levels (or the highest level its
// strings or values have), then its research tips where it has them.
struct ObjectTooltips
{
    std::string object;
    std::string baseObject;
    std::vector<LevelTooltip> levels;
    std::optional<TooltipText> researchTip;
    std::optional<TooltipText> researchUbertip;
};

// The object's tooltips, or nothing when the map has no object of that id.
std::optional<ObjectTooltips> TooltipsOf(const MapStringUses& uses, const StringTable* table,
                                         const ObjectValues& values, std::string_view object);

// One text of a level made from level 1's, to be written or left.
struct LevelWrite
{
    int level = 0;
    bool ubertip = false;                 // the body, else the title
    std::optional<TooltipText> current;   // the level's text as the map holds it, if any
    std::string made;                     // from level 1's
    std::vector<std::string> handNumbers; // typed by hand in level 1's, left as they are
    // Whether it can be written in the table: the level has a text, the table's string.
    bool Writable() const { return current && current->number && current->text != made; }
};

// Levels 2 and on of an object's Tip and Ubertip made from level 1's, in order of level, the
// title before the body; nothing for an object without levels or level 1's texts.
std::vector<LevelWrite> LevelsFromFirst(const ObjectTooltips& tooltips);

// The levels of the object a text was taken from, for a preview's choice of level: the text's
// own level, and each level's title (its Tip), as the map holds them.
struct PreviewLevels
{
    std::string object;
    int own = 1;
    std::vector<std::optional<std::string>> titles; // level 1 first: as many as the levels
};
PreviewLevels PreviewLevelsOf(const ObjectTooltips& tooltips, int own);

// The game's fields of a tooltip's title and body in a kind of file, and whether they go by level.
struct TooltipFields
{
    std::string_view tip;
    std::string_view ubertip;
};
TooltipFields TooltipFieldsOf(ObjectFileKind kind);

} // namespace tintomat
