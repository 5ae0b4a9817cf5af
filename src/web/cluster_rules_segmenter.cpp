// The rules of user-perceived characters in the web edition: the browser's Intl.Segmenter,
// which implements the same Unicode rules as ICU, and is ICU itself in Chromium and Node.js.
#include "colorcode/cluster_rules.h"

#include <algorithm>
#include <emscripten/emscripten.h>

// Writes the unit offsets where the clusters of the UTF-16 units end into `ends`, which has
// room for one per unit; gives their count, or -1 without Intl.Segmenter. The body is
// JavaScript, which the formatter would break.
// clang-format off
EM_JS(int, tintomat_cluster_ends, (const char16_t* units, int count, int* ends), {
    if (typeof Intl !== "object" || typeof Intl.Segmenter !== "function") {
        return -1;
    }
    if (!Module.tintomatSegmenter) {
        Module.tintomatSegmenter = new Intl.Segmenter(undefined, {granularity : "grapheme"});
    }
    const all = HEAPU16.subarray(units >> 1, (units >> 1) + count);
    let text = "";
    for (let at = 0; at < count; at += 8192) {
        text += String.fromCharCode.apply(null, all.subarray(at, at + 8192));
    }
    let n = 0;
    for (const part of Module.tintomatSegmenter.segment(text)) {
        HEAP32[(ends >> 2) + n] = part.index + part.segment.length;
        ++n;
    }
    return n;
});
// clang-format on

namespace tintomat {

namespace {

class BrowserClusterRules final : public ClusterRules
{
public:
    // Node.js' segmenter takes time that grows with the square of a long text: about 1 s a MiB
    // in windows of 1 KiB, 225 s in windows of 64 KiB (Node.js 20). Chromium's does not mind
    // either way.
    std::size_t WindowBytes() const override { return 1 << 10; }

    // Between two code points below U+0300 there is always a boundary but in CR LF: none of
    // them extends, joins or prepends, nor is a jamo or a regional indicator. The segmenter is
    // asked only of the stretches of other units, each with the code point before and after
    // it, which are all that its boundaries depend on; a Latin text never asks it, and its
    // time grows with the square of the piece it is given.
    bool Ends(std::u16string_view units, std::vector<std::size_t>& ends) override
    {
        const std::size_t count = units.size();
        const auto plain = [&units](std::size_t at) { return units[at] < 0x300; };
        for (std::size_t at = 0; at < count;) {
            if (plain(at) && (at + 1 == count || plain(at + 1))) {
                if (at + 1 == count || units[at] != u'\r' || units[at + 1] != u'\n') {
                    ends.push_back(at + 1);
                }
                ++at;
                continue;
            }
            const std::size_t first = plain(at) ? at + 1 : at;
            std::size_t last = first;
            while (last < count && !plain(last)) {
                ++last;
            }
            const std::size_t before = first > 0 ? first - 1 : 0;
            const std::size_t to = std::min(count, last + 1);
            found_.resize(to - before);
            const int found = tintomat_cluster_ends(units.data() + before,
                                                    static_cast<int>(to - before), found_.data());
            if (found < 0) {
                return false;
            }
            // The boundaries from the stretch's start to its end are the segmenter's to say;
            // the piece's own end beside the plain unit after it is not one.
            for (int i = 0; i < found; ++i) {
                const std::size_t end = before + static_cast<std::size_t>(found_[i]);
                if (end >= first && end <= last && end > 0) {
                    ends.push_back(end);
                }
            }
            at = last;
        }
        return true;
    }

private:
    std::vector<int> found_;
};

} // namespace

std::unique_ptr<ClusterRules> ClusterRules::Make()
{
    return std::make_unique<BrowserClusterRules>();
}

} // namespace tintomat
