#pragma once

#include "game_text.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tintomat {

// The problems a reading keeps: the first `most` of each level in the order of the text, the
// others counted. The color left open is told at the end of the text but belongs where its code
// is: it takes its place among those kept, and pushes out the last of its level if it comes
// before it. The size is not one of them. The one rule for the window and the web module.
class KeptProblems
{
public:
    explicit KeptProblems(std::size_t most = kMostProblemsKept) : most_(most) {}

    void Add(const GameProblem& problem);

    // Those kept, every level, in the order of the text; at one place, in the order they were
    // told, the color left open last.
    std::vector<GameProblem> InTextOrder() const;
    // Per level, those found behind the ones kept.
    const std::array<std::size_t, kProblemLevels>& LeftOut() const { return leftOut_; }

private:
    struct Told
    {
        std::size_t order; // when it was told
        GameProblem problem;
    };

    std::size_t most_;
    std::size_t told_ = 0;
    std::array<std::vector<Told>, kProblemLevels> kept_;
    std::array<std::size_t, kProblemLevels> leftOut_{};
};

} // namespace tintomat
