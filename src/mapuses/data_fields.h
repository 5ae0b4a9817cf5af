#pragma once

#include "mapuses/string_uses.h"
#include "stringtable/table_check.h"

namespace tintomat {

// What the map's data says of each table string it refers to, for the table's check: the first
// use that is the game's text gives the field and kind (an object's id and field, the script's
// place and call, the info's field); a string only the editor shows is marked so. Uses of no
// known kind (a model's path, a literal passed to no text native) say nothing, and the comment
// stays the guess.
DataFields DataFieldsOf(const MapStringUses& uses);

} // namespace tintomat
