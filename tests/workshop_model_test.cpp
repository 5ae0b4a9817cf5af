// The workshop's gradient as a model: its acts, its undo, and a gradient taken back between
// letters of their own.
#include "colorcode/gradient_take_back.h"
#include "workshopmodel/workshop_model.h"

#include <gtest/gtest.h>

namespace tintomat {
namespace {

WorkshopModel Opened()
{
    WorkshopModel model(7);
    model.Open("abcdef", {0xFF0000, 0x0000FF}, false);
    return model;
}

// A drag that ends off the bar: its moves and the removal one step, and the steps after it
// recorded as ever.
TEST(WorkshopModel, AHoldThatEndsInARemovalIsOneStepAndTheHistoryGoesOn)
{
    WorkshopModel model = Opened();
    model.AddAt(50);
    ASSERT_EQ(model.Draft().stops.size(), 3U);
    EXPECT_EQ(model.Chosen(), 1);
    const WorkshopDraft added = model.Draft();
    model.Hold();
    model.MoveStop(1, 30);
    model.MoveStop(1, 20);
    model.Remove(1);
    model.Release();
    model.SetChosenColor(0x123456);
    const WorkshopDraft colored = model.Draft();
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().stops.size(), 2U);
    EXPECT_NE(model.Draft(), colored);
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().stops, added.stops); // before the drag, not within it
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().stops.size(), 2U);
    EXPECT_FALSE(model.Undo());
    while (model.Redo()) {
    }
    EXPECT_EQ(model.Draft(), colored);
}

TEST(WorkshopModel, AStopMovesOnlyBetweenItsNeighbours)
{
    WorkshopModel model = Opened();
    model.AddAt(50);
    model.MoveStop(1, 100);
    EXPECT_EQ(model.Draft().stops[1].place, 100);
    model.MoveStop(1, -5);
    EXPECT_EQ(model.Draft().stops[1].place, 0);
    model.SetPlace(0, 20);
    EXPECT_EQ(model.Chosen(), 0);
    model.MoveStop(1, 10);
    EXPECT_EQ(model.Draft().stops[1].place, 20);
    model.MoveStop(0, 80);
    EXPECT_EQ(model.Draft().stops[0].place, 20);
}

TEST(WorkshopModel, QuickActionsFlipMirrorAndRandomizeKeepThePlaces)
{
    WorkshopModel model = Opened();
    model.SetStops({{0x111111, 0}, {0x222222, 30}, {0x333333, WorkshopStop::kSpread}});
    model.Flip();
    EXPECT_EQ(model.Draft().stops,
              (std::vector<WorkshopStop>{
                  {0x333333, WorkshopStop::kSpread}, {0x222222, 70}, {0x111111, 100}}));
    model.Randomize();
    EXPECT_EQ(model.Draft().stops[1].place, 70);
    EXPECT_EQ(model.Draft().stops[0].place, WorkshopStop::kSpread);
    EXPECT_NE(model.Draft().stops[1].color, 0x222222U);
    model.Rainbow();
    EXPECT_EQ(model.Draft().stops.size(), RainbowPreset().count);
    // The stop after the one removed is chosen, or the last.
    model.Choose(0);
    model.Remove(2);
    EXPECT_EQ(model.Chosen(), 2);
    model.Remove(static_cast<int>(model.Draft().stops.size()) - 1);
    EXPECT_EQ(model.Chosen(), static_cast<int>(model.Draft().stops.size()) - 1);
    // Two stay whatever is asked.
    model.SetStops({{0x111111, 0}, {0x222222, 100}});
    model.Remove(0);
    EXPECT_EQ(model.Draft().stops.size(), 2U);
}

// Acts on a stop that is not there change nothing; a draft replaced or taken back is a step
// of its own; an undo during a hold ends it, so the changes after it are steps again.
TEST(WorkshopModel, EveryWholeChangeIsAStepAndNothingElse)
{
    WorkshopModel model = Opened();
    const WorkshopDraft opened = model.Draft();
    for (const int stop : {-1, 2, 5}) {
        model.SetPlace(stop, 40);
        model.SetColor(stop, 0x123456);
        model.MoveStop(stop, 40);
        model.MoveUp(stop);
        model.Remove(stop);
        EXPECT_EQ(model.Draft(), opened) << stop;
    }
    EXPECT_FALSE(model.Undo());

    WorkshopDraft kept = opened;
    kept.text = "gardé";
    model.Replace(kept);
    const GradientStyle made{{{0xFF0000, 0.0}, {0x0000FF, 100.0}}, MixSpace::Srgb, false, {}};
    TakenBack taken;
    taken.before = "avant ";
    taken.taken.letters = "lettres";
    taken.taken.gradient = made;
    taken.after = " après";
    model.TakeBack(taken);
    EXPECT_EQ(model.Draft().before, "avant ");
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().text, "gardé");
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft(), opened);

    model.SetChosenColor(0x00FF00);
    model.SetText("deux");
    model.Hold();
    model.SetChosenColor(0x0000FF);
    ASSERT_TRUE(model.Undo()); // the hold is over with it
    model.SetText("trois");
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().text, opened.text);
    EXPECT_EQ(model.Draft().stops[0].color, 0x00FF00U);
    model.SetText("quatre");
    ASSERT_TRUE(model.Undo());
    model.Hold();
    model.SetChosenColor(0x0000FF);
    ASSERT_TRUE(model.Redo()); // and with a redo
    model.SetText("cinq");
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.Draft().text, "quatre");
}

// The budget chooses the savings of the gradient the model writes, counting what stands beside
// it; a budget nothing meets leaves the savings as they were set.
TEST(WorkshopModel, TheBudgetChoosesTheSavings)
{
    WorkshopModel model = Opened();
    model.SetText("abcdefghij");
    const std::string whole = model.Snippet(CodeStyle::MapEditor, "FF", 0);
    model.SetBudget(true);
    model.SetBudgetBytes(static_cast<int>(whole.size()) - 1);
    const std::string saved = model.Snippet(CodeStyle::MapEditor, "FF", 0);
    EXPECT_LT(saved.size(), whole.size());
    EXPECT_GT(model.Snippet(CodeStyle::MapEditor, "FF", 10).size(), saved.size() - 1);
    model.SetBudgetBytes(3);
    EXPECT_EQ(model.Snippet(CodeStyle::MapEditor, "FF", 0), whole);
    // The forum's tags have no savings, and no budget.
    EXPECT_TRUE(model.Snippet(CodeStyle::Forum, "FF", 0).starts_with("[Color="));
}

// A gradient the program made, with letters of a published map's before it and others after:
// only the coded letters are the gradient's, and applied it gives the text back.
TEST(WorkshopModel, AGradientTakenBackKeepsWhatStandsAroundIt)
{
    const GradientStyle made{
        {{0xFF0000, 0.0}, {0x00FF00, 40.0}, {0x0000FF, 100.0}}, MixSpace::Srgb, true, {}};
    std::string gradient;
    WriteGradientText(made, "Rayon", CodeStyle::MapEditor, "FF",
                      [&gradient](std::string_view piece) { gradient.append(piece); });
    const std::string text = "恶魔之门 - " + gradient + " !";
    const std::optional<TakenBack> taken = TakeColoredBack(text);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->before, "恶魔之门 - ");
    EXPECT_EQ(taken->after, " !");
    EXPECT_EQ(taken->taken.letters, "Rayon");
    EXPECT_EQ(taken->taken.codes, 5U);
    EXPECT_LT(taken->taken.largestDifference, kSameColor);
    WorkshopModel model = Opened();
    model.TakeBack(*taken);
    EXPECT_EQ(model.Draft().text, "Rayon");
    EXPECT_EQ(model.Snippet(CodeStyle::MapEditor, "FF", 0), text);
    EXPECT_FALSE(TakeColoredBack("sans code"));
}

TEST(GradientRequest, OneCheckForEveryCaller)
{
    const GradientStyle two{
        {{0xFF0000, std::nullopt}, {0x00FF00, std::nullopt}}, MixSpace::Srgb, false, {}};
    const GradientStyle one{{{0xFF0000, std::nullopt}}, MixSpace::Srgb, false, {}};
    const GradientStyle crowded{two.stops, MixSpace::Srgb, false, {false, false, 0}};
    const auto asked = [](const GradientStyle& gradient, CodeStyle style,
                          std::optional<std::size_t> budget) {
        return GradientRequest{gradient, style, "FF", budget, 0};
    };
    const struct
    {
        const char* name;
        GradientRequest request;
        const char* refusal; // empty: made
    } cases[] = {
        {"two stops", asked(two, CodeStyle::MapEditor, std::nullopt), ""},
        {"one stop", asked(one, CodeStyle::MapEditor, std::nullopt), "de 2 à 16 couleurs"},
        {"no letter per color", asked(crowded, CodeStyle::MapEditor, std::nullopt),
         "au moins une lettre"},
        {"a budget for the forum", asked(two, CodeStyle::Forum, 100), "éditeur de carte"},
        {"a budget nothing holds in", asked(two, CodeStyle::MapEditor, 3), "aucune économie"},
    };
    for (const auto& c : cases) {
        const Given<std::string> made = MakeGradient(c.request, "abcdef");
        const std::string refusal = made ? std::string() : made.refusal().reason;
        EXPECT_EQ(made.has_value(), *c.refusal == '\0') << c.name;
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.name << refusal;
    }
}

} // namespace
} // namespace tintomat
