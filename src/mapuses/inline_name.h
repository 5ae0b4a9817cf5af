#pragma once

#include "mapuses/string_uses.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// The name a string the map's files hold themselves (an inline string) goes by, where a table's
// string goes by its number: "war3map.w3a:A000:Tip:2" for an object's field at a level
// (":2" left out where the file has no levels), "war3map.j:12:5" for a script's literal,
// "war3map.w3i:nom de la carte" for an info's text. Names hold a colon, numbers none.
std::string InlineName(const StringPlace& place);

// What a listing shows of an inline string's place, in its columns: where ("objet", "script",
// "info"), the object ("A000"; the script's "war3map.j:12:5"; the info's file) and the field
// ("Tip"; the call the literal is passed to; the info's field).
std::string_view InlineSource(const StringPlace& place);
std::string InlineObject(const StringPlace& place);
std::string InlineField(const StringPlace& place);

// Whether a string of the table or an inline one is named: an inline string's name holds a colon.
bool NamesAnInlineString(std::string_view name);

// The use of the inline string of that name, in MapStringUses::Uses(); the object file's field
// may be named by its id too ("war3map.w3a:A000:atp1:2"), and either with letters of any case.
std::optional<std::size_t> FindInline(const MapStringUses& uses, std::string_view name);

// Whether the program writes such a string back: an object's field is, a script or the info is
// only read.
bool EditableInline(const StringPlace& place);

} // namespace tintomat
