#pragma once

#include "string_table.h"
#include "table_check.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintomat {

// What a map's own files say of its strings, for its PO file: each string's field, level and
// kind (DataFields), and the places that use it, described ("war3map.w3a : A000, Tip, niveau 2").
struct PoMapData
{
    DataFields fields;
    std::unordered_map<std::size_t, std::vector<std::string>> places;
};

// The field an entry of the table's string `index` names, and the kind its translation is read
// as: the data's where the data has the string, else the comment's (or `unfielded`).
struct EntryField
{
    std::optional<StringField> field;
    TextKind kind = TextKind::Fragment;
};
EntryField FieldOfEntry(const PoMapData* data, const StringTable& table, std::size_t index,
                        TextKind unfielded);

} // namespace tintomat
