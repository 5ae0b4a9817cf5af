#pragma once

#include <string_view>

namespace tintomat {

// Every piece of markup the converter writes into the page's fragment, and nothing else; the
// page's view reads the program's own pages by these same words.
struct PageMarkup
{
    // A color: the start, six hex digits RRGGBB, then the tag's end.
    static constexpr std::string_view kFontStart = "<font color=";
    static constexpr std::string_view kTagEnd = ">";
    static constexpr std::string_view kFontEnd = "</font>";
    static constexpr std::string_view kLineBreak = "<br>";
    // A space, kept as it is typed: U+00A0.
    static constexpr std::string_view kSpace = "&#160;";
    // A pipe of a malformed code: U+007C.
    static constexpr std::string_view kEscapedPipe = "&#124;";
};

} // namespace tintomat
