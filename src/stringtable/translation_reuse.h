#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A translation made for an older text of its source, brought to the source as it is now where
// only what no translator writes changed: its numbers, its color codes, the levels of what the
// game fills in ("<AHbz,Dur1>" become "<AHbz,Dur2>"). Each changed part is carried into the
// translation where it stands there.
struct ReusedTranslation
{
    std::string text;
    std::string review; // "revue : seuls les nombres ont changé", in French
};

// Nothing when anything else changed, when a changed part is not in the translation, or when
// the translation could take it in two ways.
std::optional<ReusedTranslation> ReuseTranslation(std::string_view oldSource,
                                                  std::string_view newSource,
                                                  std::string_view oldTranslation);

// What two texts share when one's translation can be reused for the other: equal for both.
std::string ReuseKey(std::string_view text);

} // namespace tintomat
