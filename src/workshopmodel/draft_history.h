#pragma once

#include "workshop_draft.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tintomat {

// The workshop's undo: a step for each change of its gradient. Choosing another stop changes
// nothing of the gradient and makes no step; while a hold lasts (a drag, a live pick) its
// changes become one step when it ends.
class DraftHistory
{
public:
    // The draft as it now stands, a step unless it is the one shown.
    void Record(const WorkshopDraft& draft);
    void Hold() { held_ = true; }
    // The hold over, the draft as it now stands recorded.
    void Release(const WorkshopDraft& draft);
    // The step before or after the one shown, if any.
    std::optional<WorkshopDraft> Undo();
    std::optional<WorkshopDraft> Redo();

private:
    std::vector<WorkshopDraft> steps_;
    std::size_t now_ = 0; // the step shown
    bool held_ = false;
};

} // namespace tintomat
