/*
 * Wraps a text in the opening and closing codes of one color, in either style.
 */
#include "colored_snippet.h"

#include "hex_text.h"

namespace tintomat {

std::string BuildColoredSnippet(ColorValue color, std::string_view text, CodeStyle style,
                                std::string_view alphaHex)
{
    const std::string rgb = ColorToRgbHex(color);
    std::string snippet;
    if (style == CodeStyle::MapEditor) {
        // The 10 is "|c", six color digits and "|r".
        snippet.reserve(text.size() + alphaHex.size() + 10);
        snippet.append("|c").append(alphaHex).append(rgb).append(text).append("|r");
    } else {
        // The 22 is 7 for "[color=", 6 digits, 1 for "]" and 8 for "[/color]".
        snippet.reserve(text.size() + 22);
        snippet.append("[color=").append(rgb).append("]").append(text).append("[/color]");
    }
    return snippet;
}

} // namespace tintomat
