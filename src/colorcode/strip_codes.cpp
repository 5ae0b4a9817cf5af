#include "strip_codes.h"

#include "game_markup.h"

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

// The length of the forum tag at `at`, or 0.
std::size_t TagLength(std::string_view text, std::size_t at)
{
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

std::string StripTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t tag = TagLength(text, at);
        if (tag > 0) {
            at += tag;
            continue;
        }
        out += text[at++];
    }
    return out;
}

bool IsCode(const Markup& markup)
{
    return markup.kind == MarkupKind::Color || markup.kind == MarkupKind::Reset;
}

// Whether the "|c" at `at`, shown as typed, would become a color code once the codes behind
// it are gone: its eight digits would then be read from what follows them.
bool BecomesACode(std::string_view text, std::size_t at)
{
    std::size_t digits = 0;
    for (std::size_t next = at + 2; next < text.size() && digits < 8;) {
        if (text[next] == '|') {
            const Markup markup = MarkupAt(text, next);
            if (!IsCode(markup)) {
                return false;
            }
            next += markup.length;
        } else if (IsHexDigit(text[next])) {
            ++digits;
            ++next;
        } else {
            return false;
        }
    }
    return digits == 8;
}

std::string StripCodes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t kept = 0; // the start of the plain bytes not yet copied
    for (std::size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|', at)) {
        const Markup markup = MarkupAt(text, at);
        if (IsCode(markup)) {
            out.append(text.substr(kept, at - kept));
            kept = at + markup.length;
        } else if (markup.kind == MarkupKind::MalformedColor && BecomesACode(text, at)) {
            // "||c" shows the same two characters, and no digits can make a code of it.
            out.append(text.substr(kept, at - kept));
            out += '|';
            kept = at;
        }
        at += markup.length;
    }
    out.append(text.substr(kept));
    return out;
}

} // namespace

std::string StripColorCodes(std::string_view text, CodeStyle style)
{
    return style == CodeStyle::MapEditor ? StripCodes(text) : StripTags(text);
}

} // namespace tintomat
