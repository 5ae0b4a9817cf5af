#pragma once

#include "color_value.h"
#include "gradient_text.h"
#include "refusal/given.h"

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// Values as a user types them for the command line or the web module, read, or the French reason
// they cannot be: the one wording of both.

// RRGGBB, with or without a leading "#", or a color's name (ColorNamed).
Given<ColorValue> ReadColor(std::string_view given);
// RRGGBB, with or without a leading "#", and nothing else: what files hold.
std::optional<ColorValue> ReadHexColor(std::string_view given);
// An opacity from 0 to 100 %, as its alpha digits.
Given<std::string> ReadOpacity(std::string_view percent);
// A stop of a gradient: RRGGBB, or RRGGBB@PLACE with the place from 0 to 100 %.
Given<GradientStop> ReadStop(std::string_view given);

// When no saving makes a gradient hold in `bytes`.
std::string NoSavingsFit(std::size_t bytes);

} // namespace tintomat
