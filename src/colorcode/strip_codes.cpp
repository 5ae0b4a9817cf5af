#include "strip_codes.h"

#include "hex_text.h"

#include <algorithm>
#include <cctype>

namespace tintomat {

namespace {

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// The length of the code at `at` to be removed, or 0.
std::size_t CodeLength(std::string_view text, std::size_t at, CodeStyle style)
{
    if (style == CodeStyle::MapEditor) {
        if (text[at] != '|' || at + 1 == text.size()) {
            return 0;
        }
        const char next = text[at + 1];
        if (next == '|') {
            return 0; // "||" is one pipe, kept with what follows it
        }
        if ((next == 'r' || next == 'R')) {
            return 2;
        }
        return (next == 'c' || next == 'C') && CodeDigitsFollow(text, at) ? 10 : 0;
    }
    if (text[at] != '[') {
        return 0;
    }
    if (StartsWithNoCase(text, at, "[/color]")) {
        return 8;
    }
    if (StartsWithNoCase(text, at, "[color=")) {
        const std::size_t close = text.find(']', at);
        return close == std::string_view::npos ? 0 : close + 1 - at;
    }
    return 0;
}

} // namespace

std::string StripColorCodes(std::string_view text, CodeStyle style)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t code = CodeLength(text, at, style);
        if (code > 0) {
            at += code;
            continue;
        }
        // A pipe pair stays whole, so that its second half never starts a code.
        const std::size_t keep = style == CodeStyle::MapEditor && text[at] == '|' &&
                                         at + 1 < text.size() && text[at + 1] == '|'
                                     ? 2
                                     : 1;
        out.append(text.substr(at, keep));
        at += keep;
    }
    return out;
}

} // namespace tintomat
