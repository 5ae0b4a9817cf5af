/*
 * Holds the fixed table of player colors and lends it out as a read-only view. The entries are
 * built at compile time from 0xRRGGBB values and stand in number order, so the entry at index i
 * has number i + 1: index 0 is 1, "Rouge", and index 23 is 24, "Cacahuète". A new entry has to
 * keep that order for lookups by index to stay right.
 */
#include "player_colors.h"

#include <array>

namespace tintomat {

namespace {

// No official table exists: these are the values the community's replay parsers and libraries
// use (others differ by at most a few units per channel).
constexpr std::array kPlayerColors = {
    PlayerColor{1, "Rouge", FromRgb(0xFF0303)},
    PlayerColor{2, "Bleu", FromRgb(0x0042FF)},
    PlayerColor{3, "Sarcelle", FromRgb(0x1CE6B9)},
    PlayerColor{4, "Violet", FromRgb(0x540081)},
    PlayerColor{5, "Jaune", FromRgb(0xFFFC01)},
    PlayerColor{6, "Orange", FromRgb(0xFE8A0E)},
    PlayerColor{7, "Vert", FromRgb(0x20C000)},
    PlayerColor{8, "Rose", FromRgb(0xE55BB0)},
    PlayerColor{9, "Gris", FromRgb(0x959697)},
    PlayerColor{10, "Bleu clair", FromRgb(0x7EBFF1)},
    PlayerColor{11, "Vert foncé", FromRgb(0x106246)},
    PlayerColor{12, "Marron", FromRgb(0x4E2A04)},
    PlayerColor{13, "Bordeaux", FromRgb(0x9B0000)},
    PlayerColor{14, "Bleu marine", FromRgb(0x0000C3)},
    PlayerColor{15, "Turquoise", FromRgb(0x00EAFF)},
    PlayerColor{16, "Violet clair", FromRgb(0xBE00FE)},
    PlayerColor{17, "Blé", FromRgb(0xEBCD87)},
    PlayerColor{18, "Pêche", FromRgb(0xF8A48B)},
    PlayerColor{19, "Menthe", FromRgb(0xBFFF80)},
    PlayerColor{20, "Lavande", FromRgb(0xDCB9EB)},
    PlayerColor{21, "Charbon", FromRgb(0x282828)},
    PlayerColor{22, "Neige", FromRgb(0xEBF0FF)},
    PlayerColor{23, "Émeraude", FromRgb(0x00781E)},
    PlayerColor{24, "Cacahuète", FromRgb(0xA46F33)},
};

} // namespace

std::span<const PlayerColor> PlayerColors()
{
    // The span copies nothing; it stays valid after the return because the array has static
    // storage duration.
    return kPlayerColors;
}

} // namespace tintomat
