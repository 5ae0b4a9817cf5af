// Where a tool window opens beside the main window, on the screens map authors use.
#include "toolwindow/window_placement.h"

#include <gtest/gtest.h>

using namespace tintomat;

namespace {

// The main window as it opens, 377 by 561 and centered.
QRect MainWindowOn(const QRect& screen)
{
    const QSize size(377, 561);
    // Halves are cut off: on 1366 by 768 the left is 989 / 2 = 494 and the top 207 / 2 = 103. The
    // expected places below depend on this rounding.
    return {screen.left() + (screen.width() - size.width()) / 2,
            screen.top() + (screen.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace

TEST(PlaceBeside, OnTheSideWithRoomClearOfTheMainWindowAndTheOthers)
{
    // Beside the main window this leaves 494 on the left and 495 on the right at 1366, but 323 and
    // 324 at 1024.
    const QRect wide(0, 0, 1366, 768);
    const QRect small(0, 0, 1024, 768);
    const QRect tall(0, 0, 1366, 1024);
    const QSize wanted(760, 520);
    const QSize least(320, 300);
    const struct
    {
        const char* name;
        QRect screen;
        QSize wanted;
        QSize least;
        std::vector<QRect> others;
        // Below a window that ends at 631 on the tall screen, 1024 - 631 = 393 is left. From the
        // top at 103, 768 - 103 = 665 is left: enough for a least height of 300, but not for 700,
        // so that window keeps its 760 and rises to 768 - 760 = 8.
        QRect expected;
    } cases[] = {
        {"1366: on the right, as wide as the room", wide, wanted, least, {}, {871, 103, 495, 520}},
        {"1366: narrower than the room, as wide as it wants",
         wide,
         {400, 360},
         least,
         {},
         {871, 103, 400, 360}},
        {"1024: on the right, narrowed to the room",
         small,
         wanted,
         least,
         {},
         {700, 103, 324, 520}},
        {"1024: the right taken, on the left",
         small,
         wanted,
         least,
         {{700, 103, 324, 520}},
         {0, 103, 323, 520}},
        {"both sides taken: below the one on the right, as high as is left",
         tall,
         {400, 900},
         least,
         {{871, 231, 495, 400}, {0, 231, 494, 400}},
         {871, 631, 400, 393}},
        {"too wide for either side: at its least width, over the main window's edge",
         small,
         wanted,
         {558, 300},
         {},
         {466, 103, 558, 520}},
        {"higher than the room below the main window's top: shortened",
         small,
         {400, 760},
         least,
         {},
         {700, 103, 324, 665}},
        {"higher than it can be shortened to: risen",
         small,
         {400, 760},
         {320, 700},
         {},
         {700, 8, 324, 760}},
    };
    for (const auto& c : cases) {
        // The wanted and the least size are both QSize, so swapping them would still compile.
        EXPECT_EQ(PlaceBeside(MainWindowOn(c.screen), c.wanted, c.least, c.screen, c.others),
                  c.expected)
            << c.name;
    }
}
