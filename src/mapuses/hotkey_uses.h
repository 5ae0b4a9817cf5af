#pragma once

#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tintomat {

// The text of the table's string `number` as it is now, or nothing where the table lacks it.
using TableTextOf = std::function<std::optional<std::string_view>(std::size_t number)>;

// The hotkeys the map's objects set, checked level by level: each level's Tip against its
// object's Hotkey, each Researchtip against the Researchhotkey, each Untip against the
// Unhotkey, the level named (warnings). Pairs whose both strings are the table's are the table's
// check to tell (TableCheck); these are the pairs where one at least is the object data's own.
// And two abilities of one unit on the same key, where the map sets both keys and the unit's
// abilities (its "uabi" list) name both: a warning, at the unit.
std::vector<UseProblem> HotkeyProblems(const MapStringUses& uses,
                                       std::span<const ObjectData> objects,
                                       const TableTextOf& tableText);

} // namespace tintomat
