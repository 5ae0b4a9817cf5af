#pragma once

#include "colorcode/gradient_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A gradient kept under a name: its stops, its mixing, whether it reaches the end.
struct NamedGradient
{
    std::string name; // UTF-8, never empty
    GradientStyle gradient;
};

// A preset's file, as both editions write it: a JSON object {"nom": …, "couleurs":
// [{"couleur": "RRGGBB", "place": 0–100 or null}, …], "espace": "srgb" or "oklab",
// "atteindreFin": true or false}. The one reader of it, for the window and the web page alike:
// a byte order mark may lead, a color may be written with a "#"; "espace" may be left out (srgb),
// "place" too (spread between the others), "atteindreFin" too (false). Nothing for anything else,
// or a preset of fewer than 2 or more than 16 colors.
std::optional<NamedGradient> ReadPreset(std::string_view json);
// The one writer of it: the keys in the order of their names, four spaces of indent, as the
// page's export writes them too.
std::string WritePreset(const NamedGradient& preset);

} // namespace tintomat
