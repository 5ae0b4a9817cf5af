#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tintomat {

// Where the user-perceived characters of UTF-16 text end, by Unicode's rules of text
// segmentation. The program takes them from ICU; the web edition, which links no ICU, from the
// browser's Intl.Segmenter. One of the two definitions of Make is linked.
class ClusterRules
{
public:
    // Nothing when the rules cannot be had: every code point is then a cluster of its own.
    static std::unique_ptr<ClusterRules> Make();

    virtual ~ClusterRules() = default;

    // The bytes of text the rules are best given at once: the longer, the fewer calls, up to
    // where the rules themselves slow down.
    virtual std::size_t WindowBytes() const { return std::size_t{64} << 10; }

    // Appends the unit offsets where the clusters of `units` end, rising, the last its size.
    // False when the rules failed on this text.
    virtual bool Ends(std::u16string_view units, std::vector<std::size_t>& ends) = 0;
};

} // namespace tintomat
