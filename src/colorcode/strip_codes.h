#pragma once

#include "color_value.h"

#include <string>
#include <string_view>

namespace tintomat {

// The text without its color codes: in the map editor's style every "|c" + eight hex digits and
// every "|r" (either case) go, and "|n", "||" and everything else stay as they are, but for a
// "|c" shown as typed that the codes' going would make a code of, written "||c" so that the game
// shows the same; in the forum style every "[color=" + a color the forums read + "]" on one line
// and every "[/color]" (any case) go, but for one whose going would make a tag of the text around
// it, which stays: stripping never makes a new tag.
std::string StripColorCodes(std::string_view text, CodeStyle style);

} // namespace tintomat
