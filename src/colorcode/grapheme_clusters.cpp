#include "grapheme_clusters.h"

#include "cluster_rules.h"
#include "utf8_characters.h"

namespace tintomat {

GraphemeClusters::GraphemeClusters() : rules_(ClusterRules::Make()) {}

GraphemeClusters::~GraphemeClusters() = default;

std::vector<std::size_t> GraphemeClusters::Ends(std::string_view text)
{
    std::vector<std::size_t> ends;
    EachEnd(text, [&ends](std::size_t end) { ends.push_back(end); });
    return ends;
}

void GraphemeClusters::EachEnd(std::string_view text, const std::function<void(std::size_t)>& take)
{
    const std::size_t firstWindow = rules_ ? rules_->WindowBytes() : std::size_t{64} << 10;
    std::vector<std::size_t> ends;
    std::size_t window = firstWindow;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t cut = std::min(text.size(), start + window);
        // A window ends in front of a character's first byte, as a character is at most four
        // bytes; continuation bytes further back stand alone.
        for (std::size_t back = cut; back + 3 >= cut && back > start + 1 && back < text.size();
             --back) {
            if ((static_cast<unsigned char>(text[back]) & 0xC0) != 0x80) {
                cut = back;
                break;
            }
        }
        ends.clear();
        WindowEnds(text.substr(start, cut - start), ends);
        if (cut < text.size()) {
            // The last cluster may go on in the next window: it is read again from its start,
            // a true boundary, where the rules give the same ends as from the text's start.
            ends.pop_back();
            if (ends.empty()) {
                window *= 2; // one cluster fills the window
                continue;
            }
        }
        for (const std::size_t end : ends) {
            take(start + end);
        }
        start += ends.back();
        window = firstWindow;
    }
}

void GraphemeClusters::WindowEnds(std::string_view text, std::vector<std::size_t>& ends)
{
    units_.clear();
    byteAt_.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, at);
        const char32_t c = Utf8CharacterValue(text.substr(at, length));
        if (c >= 0x10000) {
            units_ += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units_ += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            byteAt_.push_back(at);
        } else {
            units_ += static_cast<char16_t>(c);
        }
        byteAt_.push_back(at);
        if (!rules_) {
            ends.push_back(at + length);
        }
        at += length;
    }
    byteAt_.push_back(text.size());
    if (!rules_ || units_.empty()) {
        return;
    }
    unitEnds_.clear();
    if (!rules_->Ends(units_, unitEnds_)) {
        for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
            ends.push_back(at + Utf8CharacterLength(text, at));
        }
        return;
    }
    for (const std::size_t end : unitEnds_) {
        ends.push_back(byteAt_[end]);
    }
}

} // namespace tintomat
