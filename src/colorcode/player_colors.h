#pragma once

#include "color_value.h"

#include <span>
#include <string_view>

namespace tintomat {

// One of the game's player colors, numbered from 1 as the game's players are.
struct PlayerColor
{
    int number;
    std::string_view name; // in French
    ColorValue color;
};

// The 24 player colors.
std::span<const PlayerColor> PlayerColors();

} // namespace tintomat
