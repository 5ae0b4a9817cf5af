// The rules of user-perceived characters in the web edition: the browser's Intl.Segmenter,
// which implements the same Unicode rules as ICU, and is ICU itself in Chromium and Node.js.
#include "colorcode/cluster_rules.h"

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

    bool Ends(std::u16string_view units, std::vector<std::size_t>& ends) override
    {
        found_.resize(units.size());
        const int count =
            tintomat_cluster_ends(units.data(), static_cast<int>(units.size()), found_.data());
        if (count < 0) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            ends.push_back(static_cast<std::size_t>(found_[static_cast<std::size_t>(i)]));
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
