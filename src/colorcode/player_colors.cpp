#include "player_colors.h"

#include <array>

namespace tintomat {

namespace {

// 0xBBGGRR from the digits RRGGBB, as the table is written.
constexpr ColorValue Rgb(unsigned rgb)
{
    return static_cast<ColorValue>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// No official table exists: these are the values the community's replay parsers and libraries
// use (others differ by at most a few units per channel).
constexpr std::array kPlayerColors = {
    PlayerColor{1, "Rouge", Rgb(0xFF0303)},       PlayerColor{2, "Bleu", Rgb(0x0042FF)},
    PlayerColor{3, "Sarcelle", Rgb(0x1CE6B9)},    PlayerColor{4, "Violet", Rgb(0x540081)},
    PlayerColor{5, "Jaune", Rgb(0xFFFC01)},       PlayerColor{6, "Orange", Rgb(0xFE8A0E)},
    PlayerColor{7, "Vert", Rgb(0x20C000)},        PlayerColor{8, "Rose", Rgb(0xE55BB0)},
    PlayerColor{9, "Gris", Rgb(0x959697)},        PlayerColor{10, "Bleu clair", Rgb(0x7EBFF1)},
    PlayerColor{11, "Vert foncé", Rgb(0x106246)}, PlayerColor{12, "Marron", Rgb(0x4E2A04)},
    PlayerColor{13, "Bordeaux", Rgb(0x9B0000)},   PlayerColor{14, "Bleu marine", Rgb(0x0000C3)},
    PlayerColor{15, "Turquoise", Rgb(0x00EAFF)},  PlayerColor{16, "Violet clair", Rgb(0xBE00FE)},
    PlayerColor{17, "Blé", Rgb(0xEBCD87)},        PlayerColor{18, "Pêche", Rgb(0xF8A48B)},
    PlayerColor{19, "Menthe", Rgb(0xBFFF80)},     PlayerColor{20, "Lavande", Rgb(0xDCB9EB)},
    PlayerColor{21, "Charbon", Rgb(0x282828)},    PlayerColor{22, "Neige", Rgb(0xEBF0FF)},
    PlayerColor{23, "Émeraude", Rgb(0x00781E)},   PlayerColor{24, "Cacahuète", Rgb(0xA46F33)},
};

} // namespace

std::span<const PlayerColor> PlayerColors()
{
    return kPlayerColors;
}

} // namespace tintomat
