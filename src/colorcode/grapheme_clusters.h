#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

class ClusterRules;

// Splits UTF-8 text into user-perceived characters (extended grapheme clusters, by Unicode's
// text segmentation as ClusterRules finds them): "e" with a combining accent, an emoji with a
// skin tone, a flag, a family joined by zero-width joiners, CR LF, a Hangul syllable of jamo.
// A byte that is not part of a well-formed UTF-8 sequence counts as one U+FFFD and is never cut
// from its neighbours' clusters, so broken input still moves forward.
class GraphemeClusters
{
public:
    GraphemeClusters();
    ~GraphemeClusters();

    GraphemeClusters(const GraphemeClusters&) = delete;
    GraphemeClusters& operator=(const GraphemeClusters&) = delete;

    // The byte offsets where the clusters of `text` end, rising; the last is text.size().
    // None for an empty text.
    std::vector<std::size_t> Ends(std::string_view text);
    // The same ends, each handed to `take` as soon as it is known. The text is read a window
    // at a time, so that what this takes stays bounded whatever the text's length, but for a
    // single cluster longer than a window.
    void EachEnd(std::string_view text, const std::function<void(std::size_t)>& take);

private:
    // The ends of one window, which starts where a cluster starts; the last may be only the
    // window's.
    void WindowEnds(std::string_view window, std::vector<std::size_t>& ends);

    std::unique_ptr<ClusterRules> rules_; // none when they cannot be had: code points then
    std::u16string units_;
    std::vector<std::size_t> byteAt_; // the byte offset of each UTF-16 unit, and of the end
    std::vector<std::size_t> unitEnds_;
};

} // namespace tintomat
