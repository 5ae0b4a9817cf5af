#pragma once

#include "colorcode/built_in_gradients.h"
#include "colorcode/gradient_request.h"
#include "colorcode/gradient_take_back.h"
#include "draft_history.h"
#include "workshop_draft.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// The workshop's gradient as a plain object: its stops, the chosen one, its mixing, ending,
// savings and budget, its undo, and every act a user makes on them. The desktop's workshop and
// the web page draw it and send it the user's acts; neither keeps a gradient of its own.
// Every act is one undo step, but for a choice of stop and what a hold gathers.
class WorkshopModel
{
public:
    explicit WorkshopModel(std::uint32_t seed = 0);

    const WorkshopDraft& Draft() const { return draft_; }
    int Chosen() const { return draft_.chosen; }
    // The gradient as it is written in `style`: the forum's tags take no savings.
    GradientStyle Gradient(CodeStyle style) const;
    // What "Appliquer" writes, beside `besideBytes` bytes of the main text: what stood around a
    // gradient taken back, and the gradient, its savings chosen by the budget when one is set.
    std::string Snippet(CodeStyle style, std::string_view alpha, std::size_t besideBytes) const;

    // The draft replaced whole, as a step: one kept between runs, or read back.
    void Replace(WorkshopDraft draft);
    // Opened on `text`, when it is a selection or the workshop has none; the first time, on the
    // colors given, spread.
    void Open(std::string text, const std::vector<ColorValue>& colors, bool onSelection);
    // A colored text's gradient: its letters, its stops, the mixing and savings it was read with.
    void TakeBack(const TakenBack& taken);

    void SetText(std::string text);
    void Choose(int stop);
    void SetColor(int stop, ColorValue color);
    void SetChosenColor(ColorValue color);
    // A place typed in a stop's row: that stop becomes the chosen one.
    void SetPlace(int stop, int place);
    // Dragged or stepped on the bar: between its neighbours, so the stops keep their order.
    void MoveStop(int stop, int place);
    // A stop at `place`, of the color the gradient has there: nothing changes until it is moved.
    void AddAt(int place);
    // A stop after the chosen one, of its color, spread.
    void AddAfterChosen();
    // Two stops stay whatever is asked; the next stop, or the last, is chosen.
    void Remove(int stop);
    void MoveUp(int stop);
    void SetStops(std::vector<WorkshopStop> stops);
    void ApplyPreset(const GradientStyle& gradient);
    void ApplyBuiltIn(const BuiltInPreset& preset);
    // The quick actions: the last color first, each place mirrored; the rainbow; new colors
    // at the same places.
    void Flip();
    void Rainbow();
    void Randomize();
    void SetSpace(MixSpace space);
    void SetReachEnd(bool reachEnd);
    void SetNoClosing(bool noClosing);
    void SetBareBlanks(bool bareBlanks);
    void SetLettersPerColor(int letters);
    void SetBudget(bool budget);
    void SetBudgetBytes(int bytes);

    // A drag or a live pick begins: its changes make one step when it ends.
    void Hold();
    void Release();
    bool Undo();
    bool Redo();

private:
    // The chosen stop kept among the stops, and the change recorded.
    void Changed();
    std::vector<double> Places() const;

    WorkshopDraft draft_;
    DraftHistory history_;
    std::mt19937 random_;
};

} // namespace tintomat
