#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tintomat {

// A language the game is published in, as a map folder names its table (_Locales/frFR.w3mod)
// and as a French reader names it.
struct GameLocale
{
    std::string_view code; // "frFR"
    std::string_view name; // "français (France)"
};

// Every language of the game, in the order of their French names.
std::span<const GameLocale> GameLocales();

// The language of that code, exactly as the game spells it; nothing for any other.
std::optional<GameLocale> GameLocaleOf(std::string_view code);

} // namespace tintomat
