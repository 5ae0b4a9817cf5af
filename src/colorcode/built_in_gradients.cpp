/*
 * Holds the ready-made gradients in one constant table, handed out as a view or, for the rainbow,
 * by a search on its name; what is returned stays valid for the whole run.
 */
#include "built_in_gradients.h"

#include <string_view>

namespace tintomat {

namespace {

constexpr std::array kBuiltIn = {
    BuiltInPreset{"Feu", {FromRgb(0xFF2000), FromRgb(0xFF8000), FromRgb(0xFFE040)}, 3},
    BuiltInPreset{"Glace", {FromRgb(0xFFFFFF), FromRgb(0x80D0FF), FromRgb(0x0060FF)}, 3},
    BuiltInPreset{"Poison", {FromRgb(0xC0FF40), FromRgb(0x40C000), FromRgb(0x205020)}, 3},
    BuiltInPreset{"Arcane", {FromRgb(0x8000FF), FromRgb(0xFF40FF), FromRgb(0x40FFFF)}, 3},
    BuiltInPreset{"Or", {FromRgb(0xB8860B), FromRgb(0xFFD700), FromRgb(0xFFF4B0)}, 3},
    BuiltInPreset{"Arc-en-ciel",
                  {FromRgb(0xFF0000), FromRgb(0xFF8000), FromRgb(0xFFFF00), FromRgb(0x00FF00),
                   FromRgb(0x00FFFF), FromRgb(0x0000FF), FromRgb(0x8000FF)},
                  7},
};

} // namespace

std::span<const BuiltInPreset> BuiltInPresets()
{
    return kBuiltIn;
}

const BuiltInPreset& RainbowPreset()
{
    for (const BuiltInPreset& preset : kBuiltIn) {
        // Compared as a string_view because == on two char pointers would compare addresses. The
        // name must match the table's entry; otherwise the last preset is returned.
        if (std::string_view(preset.name) == "Arc-en-ciel") {
            return preset;
        }
    }
    return kBuiltIn.back();
}

} // namespace tintomat
