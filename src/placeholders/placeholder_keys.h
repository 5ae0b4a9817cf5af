#pragma once

#include "objectdata/object_file_kind.h"

#include <string_view>

namespace tintomat {

// What a placeholder's key reads of an object, and how sure the program is of it.
struct PlaceholderKey
{
    enum class Number
    {
        Level,  // the trailing number is the object's level: "DataA1", "Cool2"
        Weapon, // a unit's attack, 1 or 2: "mindmg1"
        Effect, // an upgrade's effect, 1 to 4: "base1"
        None,   // no trailing number: "realHP", "uses"
    };
    enum class Value
    {
        Field,     // the field's value
        Column,    // an ability's data field of a column (A = 1…), whatever its id
        MinDamage, // a unit's attack: base + dice
        MaxDamage, // base + dice × sides
    };
    std::string_view name; // "DataA", "Cool", "realHP"
    ObjectFileKind kind;
    Number number;
    Value value;
    // The field's id ("acdn"); for a weapon or an effect, with '#' where its number goes
    // ("ua#b"); for Column, none.
    std::string_view field;
    int column = 0; // Column: 1 for DataA …
};

// The key named so (the name without its trailing number, compared without case: the game reads
// its data tables without case, and map authors write "Realhp" as well), for that kind of
// object; nothing when no object of that kind has it.
const PlaceholderKey* KeyOf(ObjectFileKind kind, std::string_view name);
// Whether any kind of object has a key of that name.
bool AnyKeyNamed(std::string_view name);

} // namespace tintomat
