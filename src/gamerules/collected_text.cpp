/*
 * Joins the shown characters into one string and cuts it into runs of one color, ended by color
 * changes and line breaks.
 */
#include "collected_text.h"

namespace tintomat {

void CollectedText::Shown(std::string_view characters, Rgb color)
{
    if (!(color == color_)) {
        Flush();
        color_ = color;
    }
    result_.shown.append(characters);
}

void CollectedText::LineBreak()
{
    Flush();
    result_.lineEnds.push_back(result_.runs.size());
}

void CollectedText::Problem(const GameProblem& problem)
{
    if (problem.kind == ProblemKind::Size) {
        size_ = problem;
    } else {
        kept_.Add(problem);
    }
}

// The last run is not flushed here, so a final LineBreak must come first; Reading's Finish sends
// it.
GameText CollectedText::Take()
{
    result_.problems = kept_.InTextOrder();
    result_.problemsLeftOut = kept_.LeftOut();
    result_.problems.push_back(size_);
    return std::move(result_);
}

void CollectedText::Flush()
{
    if (result_.shown.size() > runStart_) {
        result_.runs.push_back({runStart_, result_.shown.size() - runStart_, color_});
        runStart_ = result_.shown.size();
    }
}

} // namespace tintomat
