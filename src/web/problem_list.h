#pragma once

#include "gamerules/game_text.h"
#include "gamerules/kept_problems.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// The problems of a text in the order `verifier` tells them, at most `most` of each level, the
// size last; as JSON for the web module's callers.
class ProblemList final : public GameTextSink
{
public:
    explicit ProblemList(std::size_t most) : kept_(most) {}

    void Shown(std::string_view, Rgb) override {}
    void LineBreak() override {}
    void Problem(const GameProblem& problem) override;

    // {"problems": [...], "leftOut": {...}}, with the places of each problem in `text`, the
    // text the caller gave before it was read as the map holds it, of `units` UTF-16 units.
    std::string Json(std::string_view text, std::size_t units) const;

private:
    KeptProblems kept_;
    GameProblem size_{};
};

} // namespace tintomat
