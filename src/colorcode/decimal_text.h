#pragma once

#include <optional>
#include <string_view>

namespace tintomat {

// The whole text read as a plain decimal number ("-5", "007", "50.5"), whatever the user's
// locale: a comma is never a decimal separator, and no exponent is read. Nothing when the text
// is empty or anything of it is left over.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace tintomat
