#pragma once

#include "gamerules/game_frames.h"
#include "gamerules/game_text.h"
#include "gamerules/wrapped_lines.h"
#include "placeholders/placeholder_fill.h"

#include <string>
#include <vector>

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
// "cut"}, "cut" whether the text was cut short. `game` is what is drawn, its placeholders filled:
// a value the map does not set (`unset`, bytes of game.shown) is drawn as [key, "RRGGBB", what
// it stands for], the key once where the value starts. The places are those of `problems`,
// found in the text as typed, moved onto the lines drawn by `filled`.
std::string SetLinesJson(const GameText& game, const std::vector<GameProblem>& problems,
                         const FilledPlaces& filled, const std::vector<ShownValue>& unset,
                         const GameFrame& frame, const WrappedLines& lines, double width, bool cut);

} // namespace tintomat
