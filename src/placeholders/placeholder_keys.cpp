#include "placeholder_keys.h"

#include <array>

namespace tintomat {

namespace {

using K = PlaceholderKey;
using Kind = ObjectFileKind;

// The keys the game's own strings use, with the object data's field each reads. How sure each
// rule is:
// - The ability fields (acdn cooldown, amcs mana cost, aran range, aare area, adur duration,
//   ahdu hero duration, acas casting time) are the ids of the game's ability metadata, as public
//   object-editing scripts write them; that Cool reads acdn, Cost amcs and Rng aran is seen side
//   by side in public tools' tests of tooltips; Dur, HeroDur, Area and Cast by their names alone.
// - DataA … DataI: an ability's data fields have ids of their own per ability ("Hbz1", "Htb1"),
//   but the object file gives each its data column (A = 1); reading the column needs no table of
//   every ability, and holds for the map's own abilities based on any of them. Sure of the file;
//   the game's own reading is not documented.
// - realHP (uhpm, hit points) and the damage from ua1b base, ua1d dice and ua1s sides (minimum
//   base + dice, maximum base + dice × sides) follow the unit metadata's fields and how the
//   game describes attacks; the trailing number as the attack's (1 or 2) is a guess from the
//   two attacks' fields.
// - uses (iuse, the item's number of charges): by the name only.
// - base and mod (gba#, gmo#: an upgrade effect's base and its increase per level): the
//   trailing number is the effect's, as the field ids number them; least sure of all.
constexpr std::array kKeys = {
    K{"DataA", Kind::Abilities, K::Number::Level, K::Value::Column, "", 1},
    K{"DataB", Kind::Abilities, K::Number::Level, K::Value::Column, "", 2},
    K{"DataC", Kind::Abilities, K::Number::Level, K::Value::Column, "", 3},
    K{"DataD", Kind::Abilities, K::Number::Level, K::Value::Column, "", 4},
    K{"DataE", Kind::Abilities, K::Number::Level, K::Value::Column, "", 5},
    K{"DataF", Kind::Abilities, K::Number::Level, K::Value::Column, "", 6},
    K{"DataG", Kind::Abilities, K::Number::Level, K::Value::Column, "", 7},
    K{"DataH", Kind::Abilities, K::Number::Level, K::Value::Column, "", 8},
    K{"DataI", Kind::Abilities, K::Number::Level, K::Value::Column, "", 9},
    K{"Dur", Kind::Abilities, K::Number::Level, K::Value::Field, "adur", 0},
    K{"HeroDur", Kind::Abilities, K::Number::Level, K::Value::Field, "ahdu", 0},
    K{"Cool", Kind::Abilities, K::Number::Level, K::Value::Field, "acdn", 0},
    K{"Cost", Kind::Abilities, K::Number::Level, K::Value::Field, "amcs", 0},
    K{"Area", Kind::Abilities, K::Number::Level, K::Value::Field, "aare", 0},
    K{"Rng", Kind::Abilities, K::Number::Level, K::Value::Field, "aran", 0},
    K{"Cast", Kind::Abilities, K::Number::Level, K::Value::Field, "acas", 0},
    K{"realHP", Kind::Units, K::Number::None, K::Value::Field, "uhpm", 0},
    K{"mindmg", Kind::Units, K::Number::Weapon, K::Value::MinDamage, "ua#", 0},
    K{"maxdmg", Kind::Units, K::Number::Weapon, K::Value::MaxDamage, "ua#", 0},
    K{"uses", Kind::Items, K::Number::None, K::Value::Field, "iuse", 0},
    K{"base", Kind::Upgrades, K::Number::Effect, K::Value::Field, "gba#", 0},
    K{"mod", Kind::Upgrades, K::Number::Effect, K::Value::Field, "gmo#", 0},
};

bool SameWithoutCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

const PlaceholderKey* KeyOf(ObjectFileKind kind, std::string_view name)
{
    // Units and items share their fields, and so their keys.
    const auto same = [](Kind a, Kind b) {
        const auto unitLike = [](Kind k) { return k == Kind::Units || k == Kind::Items; };
        return a == b || (unitLike(a) && unitLike(b));
    };
    for (const PlaceholderKey& key : kKeys) {
        if (same(key.kind, kind) && SameWithoutCase(key.name, name)) {
            return &key;
        }
    }
    return nullptr;
}

bool AnyKeyNamed(std::string_view name)
{
    for (const PlaceholderKey& key : kKeys) {
        if (SameWithoutCase(key.name, name)) {
            return true;
        }
    }
    return false;
}

} // namespace tintomat
