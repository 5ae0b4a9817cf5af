/*
 * Keeps the steps in one list split at done_: Undo and Redo only move that boundary, Record first
 * cuts off what lies beyond it.
 */
#include "replacement_history.h"

#include <utility>

namespace tintomat {

void ReplacementHistory::Record(std::vector<Replacement> step)
{
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
}

const std::vector<Replacement>& ReplacementHistory::Undo()
{
    return steps_.at(--done_);
}

const std::vector<Replacement>& ReplacementHistory::Redo()
{
    return steps_.at(done_++);
}

void ReplacementHistory::Clear()
{
    steps_.clear();
    done_ = 0;
}

} // namespace tintomat
