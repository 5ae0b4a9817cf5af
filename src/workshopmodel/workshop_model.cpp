/*
 * Holds the draft being edited and every operation on it. An editing method checks its input,
 * changes draft_ and ends in Changed, which puts the choice in range and hands the draft to
 * history_; operations that replace the whole list of stops get there through SetStops. Gradient
 * and Snippet work out their result from draft_ at each call, so nothing needs refreshing after an
 * edit. Undo and Redo put a recorded draft back without recording it.
 */
#include "workshop_model.h"

#include <algorithm>
#include <cmath>

namespace tintomat {

namespace {

// Rounds to the nearest whole percent, halves away from zero: 33.33 gives 33 and 12.5 gives 13. No
// position gives kSpread.
int WholePlace(const std::optional<double>& position)
{
    return position ? static_cast<int>(std::lround(*position)) : WorkshopStop::kSpread;
}

// Stops found evenly spread from 0 to 100 % (33.33… between three) are the workshop's own
// "spread" stops: rounded to whole percents they would no longer make the same codes.
bool SpreadEvenly(const std::vector<GradientStop>& stops)
{
    const double last = static_cast<double>(stops.size() - 1);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // For five stops: 0, 25, 50, 75, 100. A stop without a position counts as being at its
        // even place.
        const double even = 100.0 * static_cast<double>(i) / last;
        if (std::abs(stops[i].position.value_or(even) - even) > 1e-9) {
            return false;
        }
    }
    // Two stops at 0 and 100 are already whole, so they can keep their places. This also answers
    // no for a single stop, whose even place above is 0 divided by 0.
    return stops.size() > 2;
}

} // namespace

WorkshopModel::WorkshopModel(std::uint32_t seed) : random_(seed) {}

GradientStyle WorkshopModel::Gradient(CodeStyle style) const
{
    GradientStyle gradient;
    for (const WorkshopStop& stop : draft_.stops) {
        gradient.stops.push_back(
            {stop.color, stop.place < 0 ? std::nullopt : std::optional<double>(stop.place)});
    }
    gradient.space = draft_.space;
    gradient.reachEnd = draft_.reachEnd;
    // For any other style the savings stay those of a new GradientStyle.
    if (style == CodeStyle::MapEditor) {
        gradient.savings = draft_.savings;
    }
    return gradient;
}

std::string WorkshopModel::Snippet(CodeStyle style, std::string_view alpha,
                                   std::size_t besideBytes) const
{
    // What stood around a gradient taken back weighs on the budget too: beside 500 bytes, with 20
    // before and 10 after, 530 are counted.
    GradientRequest request{Gradient(style), style, std::string(alpha), std::nullopt,
                            besideBytes + draft_.before.size() + draft_.after.size()};
    if (style == CodeStyle::MapEditor && draft_.budget) {
        request.budget = static_cast<std::size_t>(draft_.budgetBytes);
    }
    Given<std::string> made = MakeGradient(request, draft_.text);
    if (!made) {
        // No saving makes it hold: it is written with those chosen, and the size line says so.
        request.budget.reset();
        made = MakeGradient(request, draft_.text);
    }
    // If the second attempt fails too, only the text before and after is given.
    return draft_.before + std::move(made).value_or(std::string()) + draft_.after;
}

void WorkshopModel::Replace(WorkshopDraft draft)
{
    draft_ = std::move(draft);
    Changed();
}

void WorkshopModel::Open(std::string text, const std::vector<ColorValue>& colors, bool onSelection)
{
    // Only a draft without stops takes the colors, so a later opening keeps the stops already set.
    if (draft_.stops.empty()) {
        for (const ColorValue color : colors) {
            draft_.stops.push_back({color, WorkshopStop::kSpread});
        }
    }
    if (onSelection || draft_.text.empty()) {
        draft_.text = std::move(text);
        // A new text is no longer the one taken back.
        draft_.before.clear();
        draft_.after.clear();
    }
    // If nothing was taken, the draft equals the last step and the history adds none.
    Changed();
}

void WorkshopModel::TakeBack(const TakenBack& taken)
{
    const GradientStyle& gradient = taken.taken.gradient;
    draft_.text = taken.taken.letters;
    draft_.stops.clear();
    // Decided for the whole list: four stops at 0, 33.33…, 66.66… and 100 all become spread, while
    // 0, 30 and 100 all keep their places.
    const bool spread = SpreadEvenly(gradient.stops);
    for (const GradientStop& stop : gradient.stops) {
        draft_.stops.push_back(
            {stop.color, spread ? WorkshopStop::kSpread : WholePlace(stop.position.value_or(0.0))});
    }
    draft_.chosen = 0;
    draft_.space = gradient.space;
    draft_.reachEnd = gradient.reachEnd;
    // The budget and its bytes are left as the user had them.
    draft_.savings = gradient.savings;
    draft_.before = taken.before;
    draft_.after = taken.after;
    Changed();
}

void WorkshopModel::SetText(std::string text)
{
    draft_.text = std::move(text);
    Changed();
}

void WorkshopModel::Choose(int stop)
{
    if (stop >= 0 && stop < static_cast<int>(draft_.stops.size())) {
        draft_.chosen = stop;
        // Passes through the history as the edits do, which only updates the choice in the step
        // shown.
        Changed();
    }
}

void WorkshopModel::SetColor(int stop, ColorValue color)
{
    if (stop >= 0 && stop < static_cast<int>(draft_.stops.size())) {
        draft_.stops[static_cast<std::size_t>(stop)].color = color;
        Changed();
    }
}

void WorkshopModel::SetChosenColor(ColorValue color)
{
    SetColor(draft_.chosen, color);
}

void WorkshopModel::SetPlace(int stop, int place)
{
    if (stop >= 0 && stop < static_cast<int>(draft_.stops.size())) {
        // -5 becomes -1, which is spread, and 140 becomes 100. Unlike MoveStop, this does not hold
        // the stop between its neighbours.
        draft_.stops[static_cast<std::size_t>(stop)].place =
            std::clamp(place, WorkshopStop::kSpread, 100);
        draft_.chosen = stop;
        Changed();
    }
}

// The percents where the stops really stand, spread ones included. The style makes no difference
// here, since it changes only the savings.
std::vector<double> WorkshopModel::Places() const
{
    return StopPositions(Gradient(CodeStyle::MapEditor).stops);
}

void WorkshopModel::MoveStop(int stop, int place)
{
    if (stop < 0 || stop >= static_cast<int>(draft_.stops.size())) {
        return;
    }
    const std::vector<double> places = Places();
    const auto at = static_cast<std::size_t>(stop);
    // Rounded inwards, as a spread neighbour may stand at a fraction: between 33.33 and 66.67 the
    // stop may go from 34 to 66.
    const int least = at == 0 ? 0 : static_cast<int>(std::ceil(places[at - 1]));
    const int most = at + 1 == places.size() ? 100 : static_cast<int>(std::floor(places[at + 1]));
    // The inner max keeps the upper bound from falling under the lower one, for which std::clamp
    // has no defined result. A spread stop gets a set place here.
    draft_.stops[at].place = std::clamp(place, least, std::max(least, most));
    Changed();
}

void WorkshopModel::AddAt(int place)
{
    if (draft_.stops.size() >= kMostStops || draft_.stops.empty()) {
        return;
    }
    const std::vector<double> places = Places();
    // Starting at 1 keeps the first stop first, and an equal place is passed over: with stops at
    // 0, 50 and 100, a new one at 50 goes in at index 2, after the old one.
    std::size_t at = 1;
    while (at < places.size() && places[at] <= place) {
        ++at;
    }
    // Read before the insertion, while the gradient is still the one the user sees. Places are
    // percents, and this call takes a fraction.
    const ColorValue color = GradientColorAt(Gradient(CodeStyle::MapEditor), place / 100.0);
    draft_.stops.insert(draft_.stops.begin() + static_cast<std::ptrdiff_t>(at), {color, place});
    draft_.chosen = static_cast<int>(at);
    Changed();
}

void WorkshopModel::AddAfterChosen()
{
    if (draft_.stops.size() >= kMostStops) {
        return;
    }
    // With stop 1 chosen of three, the new one goes in at 2. With no stops the min gives 0, and
    // the test for empty below keeps stops[at - 1] from being read.
    const std::size_t at =
        std::min(static_cast<std::size_t>(std::max(draft_.chosen, 0)) + 1, draft_.stops.size());
    const ColorValue color = draft_.stops.empty() ? 0xFFFFFF : draft_.stops[at - 1].color;
    draft_.stops.insert(draft_.stops.begin() + static_cast<std::ptrdiff_t>(at),
                        {color, WorkshopStop::kSpread});
    draft_.chosen = static_cast<int>(at);
    Changed();
}

void WorkshopModel::Remove(int stop)
{
    if (draft_.stops.size() <= kFewestStops || stop < 0 ||
        stop >= static_cast<int>(draft_.stops.size())) {
        return;
    }
    draft_.stops.erase(draft_.stops.begin() + stop);
    // After the erase this index holds the next stop. If the last was removed, Changed brings it
    // back: removing 2 of three chooses 2, then 1.
    draft_.chosen = stop;
    Changed();
}

void WorkshopModel::MoveUp(int stop)
{
    if (stop > 0 && stop < static_cast<int>(draft_.stops.size())) {
        std::swap(draft_.stops[static_cast<std::size_t>(stop) - 1],
                  draft_.stops[static_cast<std::size_t>(stop)]);
        Changed();
    }
}

// The gate for lists replaced whole: a count out of bounds leaves the stops as they were.
void WorkshopModel::SetStops(std::vector<WorkshopStop> stops)
{
    if (stops.size() >= kFewestStops && stops.size() <= kMostStops) {
        draft_.stops = std::move(stops);
        Changed();
    }
}

void WorkshopModel::ApplyPreset(const GradientStyle& gradient)
{
    std::vector<WorkshopStop> stops;
    for (const GradientStop& stop : gradient.stops) {
        stops.push_back({stop.color, WholePlace(stop.position)});
    }
    // Set before SetStops, which records the step: set after it, they would be missing from that
    // step.
    draft_.space = gradient.space;
    draft_.reachEnd = gradient.reachEnd;
    SetStops(std::move(stops));
}

void WorkshopModel::ApplyBuiltIn(const BuiltInPreset& preset)
{
    std::vector<WorkshopStop> stops;
    for (std::size_t i = 0; i < preset.count; ++i) {
        stops.push_back({preset.colors[i], WorkshopStop::kSpread});
    }
    SetStops(std::move(stops));
}

void WorkshopModel::Flip()
{
    std::vector<WorkshopStop> stops(draft_.stops.rbegin(), draft_.stops.rend());
    for (WorkshopStop& stop : stops) {
        // 0, 30, 100 reversed is 100, 30, 0, and mirrored 0, 70, 100. Spread is tested first, as
        // 100 less -1 would give 101.
        stop.place = stop.place < 0 ? WorkshopStop::kSpread : 100 - stop.place;
    }
    SetStops(std::move(stops));
}

void WorkshopModel::Rainbow()
{
    ApplyBuiltIn(RainbowPreset());
}

void WorkshopModel::Randomize()
{
    // Both bounds can be drawn. random_ moves on with each draw, so a second call goes on from
    // where the first ended.
    std::uniform_int_distribution<ColorValue> color(0, 0xFFFFFF);
    std::vector<WorkshopStop> stops = draft_.stops;
    for (WorkshopStop& stop : stops) {
        stop.color = color(random_);
    }
    SetStops(std::move(stops));
}

void WorkshopModel::SetSpace(MixSpace space)
{
    draft_.space = space;
    Changed();
}

void WorkshopModel::SetReachEnd(bool reachEnd)
{
    draft_.reachEnd = reachEnd;
    Changed();
}

void WorkshopModel::SetNoClosing(bool noClosing)
{
    draft_.savings.noClosing = noClosing;
    Changed();
}

void WorkshopModel::SetBareBlanks(bool bareBlanks)
{
    draft_.savings.bareBlanks = bareBlanks;
    Changed();
}

void WorkshopModel::SetLettersPerColor(int letters)
{
    draft_.savings.lettersPerColor = std::max(letters, 1);
    Changed();
}

void WorkshopModel::SetBudget(bool budget)
{
    draft_.budget = budget;
    Changed();
}

void WorkshopModel::SetBudgetBytes(int bytes)
{
    // At least 1, since Snippet casts it to an unsigned size, where a negative number would become
    // huge.
    draft_.budgetBytes = std::max(bytes, 1);
    Changed();
}

// Edits still change draft_ at once during a hold; only their recording waits. Release then
// records the draft as it stands, and no step is made if it came back to where it began.
void WorkshopModel::Hold()
{
    history_.Hold();
}

void WorkshopModel::Release()
{
    history_.Release(draft_);
}

bool WorkshopModel::Undo()
{
    std::optional<WorkshopDraft> step = history_.Undo();
    if (step) {
        // The whole draft comes back, with the stop chosen at that step, the text and the budget.
        draft_ = std::move(*step);
    }
    return step.has_value();
}

bool WorkshopModel::Redo()
{
    std::optional<WorkshopDraft> step = history_.Redo();
    if (step) {
        draft_ = std::move(*step);
    }
    return step.has_value();
}

void WorkshopModel::Changed()
{
    // Done before recording, so that a step never holds a choice out of range. With no stops the
    // upper bound is 0 rather than -1, and the choice is 0.
    draft_.chosen =
        std::clamp(draft_.chosen, 0, std::max(0, static_cast<int>(draft_.stops.size()) - 1));
    history_.Record(draft_);
}

} // namespace tintomat
