/*
 * Keeps a constant table that tells, for a kind of object file and a field id, how the field's
 * text is shown and whether it has levels, is for the editor alone or is a list. One function
 * gives the whole table as a view, the other searches it for a single row. Both hand out the
 * table's own storage, which lives as long as the program, so callers may keep the results and
 * have nothing to free.
 */
#include "object_fields.h"

#include <array>

namespace tintomat {

namespace {

using K = TextKind;
using F = ObjectFileKind;

// Each row: file, id, name, kind, one per level, editor only, a list. Units and items (.w3u,
// .w3t) read the same table of unit fields in the game, hence one row for each file.
constexpr std::array kFields = {
    ObjectField{F::Units, "unam", "Name", K::Name, false, false, false},
    ObjectField{F::Units, "utip", "Tip", K::TooltipTitle, false, false, false},
    ObjectField{F::Units, "utub", "Ubertip", K::Tooltip, false, false, false},
    ObjectField{F::Units, "ides", "Description", K::Tooltip, false, false, false},
    ObjectField{F::Units, "utpr", "Revivetip", K::TooltipTitle, false, false, false},
    ObjectField{F::Units, "uawt", "Awakentip", K::TooltipTitle, false, false, false},
    ObjectField{F::Units, "upro", "Propernames", K::Name, false, false, true},
    ObjectField{F::Units, "unsf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Units, "uhot", "Hotkey", K::Hotkey, false, false, false},
    ObjectField{F::Units, "ucun", "Casterupgradename", K::Name, false, false, true},
    ObjectField{F::Units, "ucut", "Casterupgradetip", K::Tooltip, false, false, true},
    ObjectField{F::Items, "unam", "Name", K::Name, false, false, false},
    ObjectField{F::Items, "utip", "Tip", K::TooltipTitle, false, false, false},
    ObjectField{F::Items, "utub", "Ubertip", K::Tooltip, false, false, false},
    ObjectField{F::Items, "ides", "Description", K::Tooltip, false, false, false},
    ObjectField{F::Items, "utpr", "Revivetip", K::TooltipTitle, false, false, false},
    ObjectField{F::Items, "uawt", "Awakentip", K::TooltipTitle, false, false, false},
    ObjectField{F::Items, "upro", "Propernames", K::Name, false, false, true},
    ObjectField{F::Items, "unsf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Items, "uhot", "Hotkey", K::Hotkey, false, false, false},
    ObjectField{F::Items, "ucun", "Casterupgradename", K::Name, false, false, true},
    ObjectField{F::Items, "ucut", "Casterupgradetip", K::Tooltip, false, false, true},
    ObjectField{F::Abilities, "anam", "Name", K::Name, false, false, false},
    ObjectField{F::Abilities, "atp1", "Tip", K::TooltipTitle, true, false, false},
    ObjectField{F::Abilities, "aub1", "Ubertip", K::Tooltip, true, false, false},
    ObjectField{F::Abilities, "aut1", "Untip", K::TooltipTitle, true, false, false},
    ObjectField{F::Abilities, "auu1", "Unubertip", K::Tooltip, true, false, false},
    ObjectField{F::Abilities, "aret", "Researchtip", K::TooltipTitle, false, false, false},
    ObjectField{F::Abilities, "arut", "Researchubertip", K::Tooltip, false, false, false},
    ObjectField{F::Abilities, "ahky", "Hotkey", K::Hotkey, false, false, false},
    ObjectField{F::Abilities, "arhk", "Researchhotkey", K::Hotkey, false, false, false},
    ObjectField{F::Abilities, "auhk", "Unhotkey", K::Hotkey, false, false, false},
    ObjectField{F::Abilities, "ansf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Buffs, "ftip", "Bufftip", K::TooltipTitle, false, false, false},
    ObjectField{F::Buffs, "fube", "Buffubertip", K::Tooltip, false, false, false},
    ObjectField{F::Buffs, "fnam", "EditorName", K::Name, false, true, false},
    ObjectField{F::Buffs, "fnsf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Upgrades, "gnam", "Name", K::Name, false, false, false},
    ObjectField{F::Upgrades, "gtp1", "Tip", K::TooltipTitle, true, false, false},
    ObjectField{F::Upgrades, "gub1", "Ubertip", K::Tooltip, true, false, false},
    ObjectField{F::Upgrades, "ghk1", "Hotkey", K::Hotkey, false, false, false},
    ObjectField{F::Upgrades, "gnsf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Destructibles, "bnam", "Name", K::Name, false, false, false},
    ObjectField{F::Destructibles, "bsuf", "EditorSuffix", K::Fragment, false, true, false},
    ObjectField{F::Doodads, "dnam", "Name", K::Name, false, true, false},
};

} // namespace

// The array takes its size from its rows, so a row added to the table appears in this view and in
// the search with no count to update.
std::span<const ObjectField> ObjectFields()
{
    return kFields;
}

// The file and the id must both match, since an id alone can be ambiguous: "unam" has one row for
// units and another for items. For example, abilities with "atp1" give the "Tip" row, which is per
// level, while buffs with "atp1" give null. The id is compared byte for byte, so "ATP1" finds
// nothing.
const ObjectField* FieldOfId(ObjectFileKind file, std::string_view id)
{
    // The first match wins. Each pair of file and id has one row at present; a second row for the
    // same pair would never be reached. The loop variable must stay a reference, because its
    // address is returned and a copy would end with the loop.
    for (const ObjectField& field : kFields) {
        if (field.file == file && field.id == id) {
            return &field;
        }
    }
    // Null is an ordinary answer here, so callers must test the pointer before reading the row.
    return nullptr;
}

} // namespace tintomat
