#pragma once

#include "color_value.h"

#include <functional>
#include <string>
#include <string_view>

namespace tintomat {

// Every character of the text in a color code of its own, stepping linearly from the start
// color toward the end color, which itself is never reached. Characters are those of the UTF-8
// text, so no multi-byte character is ever cut in two.
std::string BuildGradientText(ColorValue start, ColorValue end, std::string_view text,
                              CodeStyle style, std::string_view alphaHex);
// The same handed out in pieces, so that neither the gradient nor its characters are ever held
// whole.
void WriteGradientText(ColorValue start, ColorValue end, std::string_view text, CodeStyle style,
                       std::string_view alphaHex, const std::function<void(std::string_view)>& put);

} // namespace tintomat
