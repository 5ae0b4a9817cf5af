#pragma once

#include "gamerules/game_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tintomat {

// The text as the game draws it, as JSON lines of runs [characters, "RRGGBB"], up to about
// `most` bytes of characters.
class DrawnLines final : public GameTextSink
{
public:
    explicit DrawnLines(std::size_t most) : most_(most), out_("[[") {}

    void Shown(std::string_view characters, Rgb color) override;
    void LineBreak() override;
    void Problem(const GameProblem&) override {}

    // Whether characters were left undrawn: what follows needs no reading.
    bool Cut() const { return cut_; }
    // {"lines": [...], "cut": Cut()}
    std::string Json();

private:
    void EndRun();

    std::size_t most_;
    std::string out_;
    std::string run_;
    Rgb color_;
    std::size_t shown_ = 0;
    bool first_ = true; // no run yet on this line
    bool open_ = false; // a run is written on this line
    bool cut_ = false;
};

} // namespace tintomat
