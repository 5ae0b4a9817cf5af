#pragma once

#include "color_value.h"

#include <array>
#include <cstddef>
#include <span>

namespace tintomat {

// The gradients offered before any of the user's, in the window's workshop and on the web page.
struct BuiltInPreset
{
    const char* name;
    std::array<ColorValue, 7> colors;
    std::size_t count;
};

std::span<const BuiltInPreset> BuiltInPresets();

// The rainbow, which the workshops offer on a button of its own.
const BuiltInPreset& RainbowPreset();

} // namespace tintomat
