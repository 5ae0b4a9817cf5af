#include "replacement_history.h"

#include <utility>

namespace tintomat {

void ReplacementHistory::Record(Replacement replacement)
{
    steps_.resize(done_);
    steps_.push_back(std::move(replacement));
    done_ = steps_.size();
}

const Replacement& ReplacementHistory::Undo()
{
    return steps_.at(--done_);
}

const Replacement& ReplacementHistory::Redo()
{
    return steps_.at(done_++);
}

void ReplacementHistory::Clear()
{
    steps_.clear();
    done_ = 0;
}

} // namespace tintomat
