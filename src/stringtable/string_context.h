#pragma once

#include "string_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// What a translator's entry says of the string it belongs to: its number, and its object and
// field when the map's comment names them.
struct StringContext
{
    std::uint64_t number = 0;
    std::optional<StringField> field;
};

// "STRING 12 (A0B3 Researchubertip)", "STRING 12 (A0B3 Ubertip 2)" at a level of the map's
// data, or "STRING 12" for a string of no field: written on export, read back on import, the
// number read as the table reads it.
std::string ContextOf(const StringContext& context);
std::optional<StringContext> ReadContext(std::string_view context);

} // namespace tintomat
