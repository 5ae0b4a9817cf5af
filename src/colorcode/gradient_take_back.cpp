/*
 * Cuts a text into what stands before, inside and after its colored stretch, then reads the
 * gradient from the inside alone. The three views cover the text without gap or overlap, and the
 * outer two are copied unchanged into the result.
 */
#include "gradient_take_back.h"

#include "game_markup.h"
#include "utf8_characters.h"

#include <algorithm>

namespace tintomat {

GradientSpan FindGradientSpan(std::string_view text)
{
    std::size_t begin = std::string_view::npos; // the first code that colors a letter
    std::size_t end = 0;                        // just after the last letter colored
    std::size_t code = 0;                       // where the code open now begins
    bool open = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8CharacterLength(text, at);
        bool shown = true;
        if (text[at] == '|') {
            const Markup markup = MarkupAt(text, at);
            length = markup.length;
            // Other markup, such as a malformed code, counts as a letter.
            shown = markup.kind != MarkupKind::Color && markup.kind != MarkupKind::Reset &&
                    markup.kind != MarkupKind::LineBreak;
            if (markup.kind == MarkupKind::Color) {
                open = true;
                code = at;
            } else if (markup.kind == MarkupKind::Reset) {
                open = false;
            }
        }
        // In "a|cFFFF0000b|rc" the code opens at 1 and b stands at 11, so begin is 1 and end 12,
        // then 14 with the reset. A code replaced before any letter never sets begin.
        if (shown && open) {
            begin = std::min(begin, code);
            end = at + length;
        }
        at += length;
    }
    // With no letter colored, the whole text counts as coded.
    if (begin == std::string_view::npos) {
        return {{}, text, {}};
    }
    // The reset that closes the last color belongs to the gradient.
    if (end < text.size() && text[end] == '|' && MarkupAt(text, end).kind == MarkupKind::Reset) {
        end += 2;
    }
    return {text.substr(0, begin), text.substr(begin, end - begin), text.substr(end)};
}

std::optional<TakenBack> TakeColoredBack(std::string_view text)
{
    const GradientSpan span = FindGradientSpan(text);
    std::optional<TakenGradient> taken = TakeGradientBack(span.coded);
    if (!taken) {
        return std::nullopt;
    }
    return TakenBack{std::string(span.before), std::move(*taken), std::string(span.after)};
}

} // namespace tintomat
