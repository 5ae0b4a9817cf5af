#pragma once

#include "game_text.h"
#include "kept_problems.h"

#include <cstddef>
#include <string_view>

namespace tintomat {

// The flat GameText of a whole reading, built as the reading tells it: runs of one color within
// a line, the problems kept by the one rule, the size last.
class CollectedText final
{
public:
    explicit CollectedText(std::size_t size) { result_.shown.reserve(size); }

    void Shown(std::string_view characters, Rgb color);
    void LineBreak();
    void Problem(const GameProblem& problem);
    GameText Take();

private:
    void Flush();

    GameText result_;
    KeptProblems kept_;
    GameProblem size_{};
    std::size_t runStart_ = 0;
    Rgb color_ = kDefaultTextColor;
};

} // namespace tintomat
