#pragma once

#include "text_kinds.h"
#include "wrapped_lines.h"

#include <string_view>

namespace tintomat {

// How the game sets a kind of text on the screen: the width of its lines, whether it stands in
// the tooltips' dark box, whether it is the box's title, set apart above the body.
struct GameFrame
{
    // The width, in characters of ordinary text (kOrdinaryText's); 0: one line, never broken.
    double charactersPerLine = 0;
    bool box = true;
    bool title = false; // the text is the title: a body's title is a string of its own
};

GameFrame FrameOf(TextKind kind);

// Ordinary text of a tooltip, whose characters' mean advance turns a width in characters into
// one in the font that draws it: the program cannot ship the game's font, and a line of the
// window's must hold as many characters of such text as the game's does.
inline constexpr std::string_view kOrdinaryText =
    "Lance un éclair qui rebondit sur 4 cibles, infligeant 85 points de dégâts à chacune. "
    "Les unités touchées sont ralenties de 25 % pendant 3 secondes.";

// The frame's width in the unit of `measure`: its characters of ordinary text at their mean
// advance; kNoWrapping for a frame of one line.
double FrameWidth(const GameFrame& frame, TextMeasure& measure);

} // namespace tintomat
