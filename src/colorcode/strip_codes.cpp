#include "strip_codes.h"

#include "game_markup.h"
#include "hex_text.h"

#include <algorithm>
#include <array>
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

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The longest color a tag holds: "lightgoldenrodyellow", the longest CSS name, quoted. It bounds
// the look at each "[", so that no search runs on to the end of the text.
constexpr std::size_t kLongestColor = 22;
constexpr std::string_view kOpening = "[color=";
constexpr std::string_view kClosing = "[/color]";
constexpr std::size_t kLongestTag = kOpening.size() + kLongestColor + 1;

// Whether the text is a color the forums read: "#" and three or six hex digits, the six digits
// alone (as this program writes them), or a name of letters (the browser knows it or not); in
// double quotes or not.
bool IsForumColor(std::string_view color)
{
    if (color.size() >= 2 && color.front() == '"' && color.back() == '"') {
        color = color.substr(1, color.size() - 2);
    }
    if (!color.empty() && color.front() == '#') {
        color.remove_prefix(1);
        return (color.size() == 3 || color.size() == 6) && AllHexDigits(color);
    }
    if (color.size() == 6 && AllHexDigits(color)) {
        return true;
    }
    return !color.empty() && std::all_of(color.begin(), color.end(), IsAsciiLetter);
}

// The length of the forum tag at the start of `text`, or 0. A tag holds no "[" and no line end,
// and is at most kLongestTag bytes long.
std::size_t TagLength(std::string_view text)
{
    if (StartsWithNoCase(text, 0, kClosing)) {
        return kClosing.size();
    }
    if (!StartsWithNoCase(text, 0, kOpening)) {
        return 0;
    }
    const std::size_t close = text.substr(0, kLongestTag).find(']', kOpening.size());
    if (close == std::string_view::npos ||
        !IsForumColor(text.substr(kOpening.size(), close - kOpening.size()))) {
        return 0;
    }
    return close + 1;
}

// Whether taking out a tag would join what stands before it, the end of `out`, and what comes
// after it, `next`, into a tag: the last "[" of `out` close enough to begin one.
bool WouldJoinATag(std::string_view out, std::string_view next)
{
    const std::size_t from = out.size() > kLongestTag ? out.size() - kLongestTag : 0;
    const std::size_t bracket = out.find('[', from);
    std::array<char, 2 * kLongestTag> joined{};
    for (std::size_t at = bracket; at != std::string_view::npos; at = out.find('[', at + 1)) {
        const std::string_view before = out.substr(at);
        const std::string_view after = next.substr(0, kLongestTag);
        std::copy(before.begin(), before.end(), joined.begin());
        std::copy(after.begin(), after.end(), joined.begin() + before.size());
        if (TagLength({joined.data(), before.size() + after.size()}) > before.size()) {
            return true;
        }
    }
    return false;
}

// Every tag goes, but for one whose going would make a tag of what stands around it, which
// stays: the forum then shows the same letters, and stripping again changes nothing.
std::string StripTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t kept = 0; // the start of the bytes not yet copied
    for (std::size_t at = text.find('['); at != std::string_view::npos; at = text.find('[', at)) {
        const std::size_t tag = TagLength(text.substr(at));
        if (tag == 0) {
            ++at;
            continue;
        }
        out.append(text.substr(kept, at - kept));
        kept = at;
        at += tag;
        if (!WouldJoinATag(out, text.substr(at))) {
            kept = at;
        }
    }
    out.append(text.substr(kept));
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
