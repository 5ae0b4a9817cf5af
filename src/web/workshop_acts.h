#pragma once

#include "colorcode/given_values.h"
#include "workshopmodel/workshop_model.h"

#include <string>
#include <string_view>

namespace tintomat {

// The page's acts on the workshop's model, each a JSON object {"act": name, …}: the draft as
// JSON once done ({"text", "stops": [{"color": "RRGGBB", "place": 0–100 or null}], "chosen",
// "space", "reachEnd", "noClosing", "bareBlanks", "lettersPerColor", "budget", "budgetBytes",
// "before", "after"}), or the French reason it was refused.
Given<std::string> WorkshopAct(WorkshopModel& model, std::string_view act);

std::string DraftJson(const WorkshopDraft& draft);

} // namespace tintomat
