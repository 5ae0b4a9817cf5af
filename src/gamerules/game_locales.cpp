/*
 * Holds the fixed table of the game's languages, handed out whole as a view or searched by code.
 */
#include "game_locales.h"

#include <array>

namespace tintomat {

namespace {

// The size is written out: raise it with each added entry, as too small a number does not compile
// and too large a one leaves empty entries.
constexpr std::array<GameLocale, 13> kLocales = {{
    {"deDE", "allemand"},
    {"enUS", "anglais (États-Unis)"},
    {"zhCN", "chinois simplifié"},
    {"zhTW", "chinois traditionnel"},
    {"koKR", "coréen"},
    {"esES", "espagnol (Espagne)"},
    {"esMX", "espagnol (Mexique)"},
    {"frFR", "français"},
    {"itIT", "italien"},
    {"jaJP", "japonais"},
    {"plPL", "polonais"},
    {"ptBR", "portugais (Brésil)"},
    {"ruRU", "russe"},
}};

} // namespace

std::span<const GameLocale> GameLocales()
{
    return kLocales;
}

std::optional<GameLocale> GameLocaleOf(std::string_view code)
{
    for (const GameLocale& locale : kLocales) {
        if (locale.code == code) {
            return locale;
        }
    }
    return std::nullopt;
}

} // namespace tintomat
