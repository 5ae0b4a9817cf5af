/*
 * Keeps whole drafts in a list with now_ on the one shown: Record adds at the end, Undo and Redo
 * move now_.
 */
#include "draft_history.h"

namespace tintomat {

void DraftHistory::Record(const WorkshopDraft& draft)
{
    if (held_ || draft.stops.empty()) {
        return;
    }
    if (!steps_.empty()) {
        // Compared with the choice made equal, so that any other difference makes a step.
        WorkshopDraft last = steps_[now_];
        last.chosen = draft.chosen;
        if (last == draft) {
            steps_[now_].chosen = draft.chosen;
            return;
        }
        // A change after an undo leaves nothing to redo.
        steps_.resize(now_ + 1);
    }
    steps_.push_back(draft);
    if (steps_.size() > kMostWorkshopSteps) {
        // The oldest step goes, so the list stays at 200.
        steps_.erase(steps_.begin());
    }
    now_ = steps_.size() - 1;
}

void DraftHistory::Release(const WorkshopDraft& draft)
{
    held_ = false;
    Record(draft);
}

std::optional<WorkshopDraft> DraftHistory::Undo()
{
    if (now_ == 0 || now_ >= steps_.size()) {
        return std::nullopt;
    }
    // Stepping ends a hold, so later changes are recorded again.
    held_ = false;
    return steps_[--now_];
}

std::optional<WorkshopDraft> DraftHistory::Redo()
{
    if (now_ + 1 >= steps_.size()) {
        return std::nullopt;
    }
    held_ = false;
    return steps_[++now_];
}

} // namespace tintomat
