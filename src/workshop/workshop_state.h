#pragma once

#include "workshopmodel/workshop_draft.h"

#include <QByteArray>
#include <optional>

namespace tintomat {

// The workshop's draft as the program's settings keep it between runs.
QByteArray StateToJson(const WorkshopDraft& draft);
// Nothing for anything but a draft as StateToJson writes it, with 2 to 16 stops.
std::optional<WorkshopDraft> StateFromJson(const QByteArray& json);

// The draft kept in the program's settings by the last workshop, if any.
std::optional<WorkshopDraft> KeptWorkshopState();
void KeepWorkshopState(const WorkshopDraft& draft);

} // namespace tintomat
