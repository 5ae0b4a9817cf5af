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
    // Two stay whatever is asked.
    model.SetStops({{0x111111, 0}, {0x222222, 100}});
    model.Remove(0);
    EXPECT_EQ(model.Draft().stops.size(), 2U);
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
        EXPECT_EQ(made.value.has_value(), *c.refusal == '\0') << c.name;
        EXPECT_NE(made.refusal.find(c.refusal), std::string::npos) << c.name << made.refusal;
    }
}

} // namespace
} // namespace tintomat
