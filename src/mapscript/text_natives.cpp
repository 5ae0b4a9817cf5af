/*
 * Ties a script function and the position of one of its arguments to the kind of text shown there.
 * KindOfArgument searches the rows and TextNatives lends the same ones out as a span. The table is
 * constant and built at compile time, so no call has to come first.
 */
#include "text_natives.h"

#include <array>

namespace tintomat {

namespace {

using K = TextKind;

// The arguments as common.j and Blizzard.j declare them (`takes player toPlayer, real x, real y,
// string message`…). Messages and floating texts are what triggers show players; a quest's
// description the quest log's long text; titles, labels and buttons the default kind.
constexpr std::array kNatives = {
    TextNative{"DisplayTextToPlayer", 3, K::Message},
    TextNative{"DisplayTimedTextToPlayer", 4, K::Message},
    TextNative{"DisplayTimedTextFromPlayer", 4, K::Message},
    TextNative{"DisplayTextToForce", 1, K::Message},
    TextNative{"DisplayTimedTextToForce", 2, K::Message},
    TextNative{"QuestMessageBJ", 2, K::Message},
    TextNative{"CreateQuestBJ", 1, K::Tooltip},
    TextNative{"CreateQuestBJ", 2, K::Quest},
    TextNative{"QuestSetTitle", 1, K::Tooltip},
    TextNative{"QuestSetTitleBJ", 1, K::Tooltip},
    TextNative{"QuestSetDescription", 1, K::Quest},
    TextNative{"QuestSetDescriptionBJ", 1, K::Quest},
    TextNative{"CreateQuestItemBJ", 1, K::Tooltip},
    TextNative{"QuestItemSetDescription", 1, K::Tooltip},
    TextNative{"QuestItemSetDescriptionBJ", 1, K::Tooltip},
    TextNative{"DialogSetMessage", 1, K::Message},
    TextNative{"DialogSetMessageBJ", 1, K::Message},
    TextNative{"DialogAddButton", 1, K::Tooltip},
    TextNative{"DialogAddButtonBJ", 1, K::Tooltip},
    TextNative{"DialogAddButtonWithHotkeyBJ", 1, K::Tooltip},
    TextNative{"DialogAddQuitButton", 2, K::Tooltip},
    TextNative{"TimerDialogSetTitle", 1, K::Tooltip},
    TextNative{"TimerDialogSetTitleBJ", 1, K::Tooltip},
    TextNative{"CreateTimerDialogBJ", 1, K::Tooltip},
    TextNative{"LeaderboardSetLabel", 1, K::Tooltip},
    TextNative{"LeaderboardSetLabelBJ", 1, K::Tooltip},
    TextNative{"CreateLeaderboardBJ", 1, K::Tooltip},
    TextNative{"LeaderboardAddItem", 1, K::Tooltip},
    TextNative{"LeaderboardAddItemBJ", 2, K::Tooltip},
    TextNative{"LeaderboardSetItemLabel", 1, K::Tooltip},
    TextNative{"LeaderboardSetPlayerItemLabelBJ", 2, K::Tooltip},
    TextNative{"MultiboardSetTitleText", 1, K::Tooltip},
    TextNative{"CreateMultiboardBJ", 2, K::Tooltip},
    TextNative{"MultiboardSetItemValue", 1, K::Tooltip},
    TextNative{"MultiboardSetItemValueBJ", 3, K::Tooltip},
    TextNative{"MultiboardSetItemsValue", 1, K::Tooltip},
    TextNative{"SetTextTagText", 1, K::Message},
    TextNative{"SetTextTagTextBJ", 1, K::Message},
    TextNative{"CreateTextTagLocBJ", 0, K::Message},
    TextNative{"CreateTextTagUnitBJ", 0, K::Message},
    TextNative{"SetMapName", 0, K::Name},
    TextNative{"SetMapDescription", 0, K::Tooltip},
    TextNative{"SetPlayerName", 1, K::Name},
};

} // namespace

// The span points into static storage: it stays valid for the whole run and copies no row.
std::span<const TextNative> TextNatives()
{
    return kNatives;
}

// Goes through the rows in order and returns the first that matches, so a second row with the same
// name and position would not be reached.
std::optional<TextKind> KindOfArgument(std::string_view function, std::size_t argument)
{
    for (const TextNative& native : kNatives) {
        // The name alone is not enough, as one function can have several rows: CreateQuestBJ gives
        // Tooltip for argument 1 and Quest for 2. Names are compared byte for byte, case included.
        if (native.name == function && native.argument == argument) {
            return native.kind;
        }
    }
    // Also the answer for a listed function's other arguments: DisplayTextToPlayer with 0 matches
    // the name but not the 3.
    return std::nullopt;
}

} // namespace tintomat
