#pragma once

#include "gamerules/game_text.h"
#include "gamerules/kept_problems.h"
#include "placeholders/placeholder_checks.h"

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
    // The problems of the same text's placeholders against the map's objects, `held` the text
    // as the map holds it, which they are places of; told among the game's by their places.
    void AddPlaceholderProblems(std::string_view held,
                                const std::vector<PlaceholderProblem>& problems);

    // {"problems": [...], "leftOut": {...}}, with the places of each problem in `text`, the
    // text the caller gave before it was read as the map holds it, of `units` UTF-16 units.
    std::string Json(std::string_view text, std::size_t units) const;

private:
    // A problem as the list tells it.
    struct Row
    {
        ProblemLevel level;
        bool size = false;
        std::size_t bytes = 0;
        std::size_t line = 1;
        std::size_t column = 1;
        std::size_t begin = 0;
        std::size_t end = 0;
        std::string message;
    };
    static Row RowOf(const GameProblem& problem);

    KeptProblems kept_;
    GameProblem size_{};
    std::vector<Row> placeholders_; // in the order of the text
};

} // namespace tintomat
