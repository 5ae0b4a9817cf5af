#pragma once

#include "colorcode/gradient_text.h"

#include <string>
#include <vector>

namespace tintomat {

// A stop as the workshop sets it: its color, and its place in whole percents, or spread among
// its neighbours.
struct WorkshopStop
{
    static constexpr int kSpread = -1;
    ColorValue color = 0;
    int place = kSpread; // 0 to 100, or kSpread

    friend bool operator==(const WorkshopStop&, const WorkshopStop&) = default;
};

// All the user sets in the workshop: what one undo step takes back, and what is kept between
// openings and runs.
struct WorkshopDraft
{
    std::string text; // the gradient's letters, UTF-8, line ends as the editor has them
    std::vector<WorkshopStop> stops;
    int chosen = 0; // the stop the bar's handle, the hex field and the palettes act on
    MixSpace space = MixSpace::Srgb;
    bool reachEnd = false;
    GradientSavings savings;
    bool budget = false; // the fewest savings that make the main text hold in budgetBytes
    int budgetBytes = 1023;
    // What stood before and after the gradient of a text taken back, given back unchanged.
    std::string before;
    std::string after;

    friend bool operator==(const WorkshopDraft&, const WorkshopDraft&) = default;
};

// The most steps undo goes back.
inline constexpr std::size_t kMostWorkshopSteps = 200;

} // namespace tintomat
