#pragma once

#include "gamerules/text_kinds.h"
#include "refusal/refusal.h"
#include "string_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A map's text as a PO file holds it: line ends "\n" where the map has CR LF; and back.
std::string ForPo(std::string_view text);
std::string ForMap(std::string_view text);

// Why a map's text cannot go into a PO file as it is, in French: a PO file holds UTF-8 text
// only, and a NUL byte would cut it. Nothing when it can.
std::optional<Refusal> PoRefusal(std::string_view text);

// Why a translation would break what the game reads of its source, both as the map holds
// them, in French: a placeholder lost or added, codes that break. Nothing when it keeps it.
std::optional<Refusal> TranslationRefusal(std::string_view source, std::string_view text,
                                          TextKind kind);

} // namespace tintomat
