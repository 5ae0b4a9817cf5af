#pragma once

#include "gamerules/text_kinds.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tintomat {

// A function of the game's script API (common.j's natives, Blizzard.j's functions) that shows
// one of its arguments as text.
struct TextNative
{
    std::string_view name;
    std::size_t argument; // from 0
    TextKind kind;
};

// Every such function the program knows: messages to players, quests, dialogs, timer dialogs,
// leaderboards, multiboards, floating texts, the map's name and description, players' names.
std::span<const TextNative> TextNatives();

// The kind of text the argument of that function is shown as; nothing when it is not text the
// function shows (or the function is not known).
std::optional<TextKind> KindOfArgument(std::string_view function, std::size_t argument);

} // namespace tintomat
