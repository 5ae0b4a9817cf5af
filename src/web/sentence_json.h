#pragma once

#include "json/json_value.h"
#include <optional>
#include <string>

namespace tintomat {

// A sentence both editions show, asked for by the page as a JSON object: {"phrase": "resume",
// …}, {"phrase": "autres", …}, {"phrase": "probleme", …}, {"phrase": "taille", …} or
// {"phrase": "compte", …}. Nothing for a request that names no sentence or lacks what it needs.
std::optional<std::string> SentenceFor(const JsonValue& request);

} // namespace tintomat
