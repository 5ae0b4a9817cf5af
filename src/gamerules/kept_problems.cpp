#include "kept_problems.h"

#include <algorithm>

namespace tintomat {

void KeptProblems::Add(const GameProblem& problem)
{
    const auto level = static_cast<std::size_t>(problem.level);
    std::vector<Told>& kept = kept_[level];
    const Told told{told_++, problem};
    if (problem.kind != ProblemKind::UnclosedColor) {
        if (kept.size() < most_) {
            kept.push_back(told);
        } else {
            ++leftOut_[level];
        }
        return;
    }
    // In the order of the text, behind the problems found at its code.
    const auto place = std::upper_bound(
        kept.begin(), kept.end(), problem.begin,
        [](std::size_t at, const Told& other) { return at < other.problem.begin; });
    if (place == kept.end() && kept.size() >= most_) {
        ++leftOut_[level];
        return;
    }
    kept.insert(place, told);
    if (kept.size() > most_) {
        kept.pop_back();
        ++leftOut_[level];
    }
}

std::vector<GameProblem> KeptProblems::InTextOrder() const
{
    std::vector<Told> all;
    for (const std::vector<Told>& kept : kept_) {
        all.insert(all.end(), kept.begin(), kept.end());
    }
    // The color left open is told last of all, so last at its place too.
    std::sort(all.begin(), all.end(), [](const Told& a, const Told& b) {
        return a.problem.begin != b.problem.begin ? a.problem.begin < b.problem.begin
                                                  : a.order < b.order;
    });
    std::vector<GameProblem> problems;
    problems.reserve(all.size());
    for (const Told& told : all) {
        problems.push_back(told.problem);
    }
    return problems;
}

} // namespace tintomat
