#pragma once

#include "gamerules/game_frames.h"
#include "gamerules/game_text.h"
#include "gamerules/wrapped_lines.h"

#include <string>

namespace tintomat {

// The advances of the page's own font, which its script measures; without one (Node.js), every
// character is one unit wide.
class PageMeasure final : public TextMeasure
{
public:
    double Advance(std::string_view character) override;
};

// The text set as the game sets a text of `frame`'s kind, as JSON: {"lines": [[[characters,
// "RRGGBB"], …], …], "box", "title", "width", "places": [{"begin", "end", "line", "column"}],
// "cut"}, the places those of the problems kept in `game`, "cut" whether the text was cut short.
std::string SetLinesJson(const GameText& game, const GameFrame& frame, const WrappedLines& lines,
                         double width, bool cut);

} // namespace tintomat
