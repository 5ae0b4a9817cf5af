#include "window_placement.h"

#include <algorithm>

namespace tintomat {

namespace {

struct Side
{
    int room;  // between the main window and the screen's edge
    bool left; // on the main window's left
};

// The window at the main window's edge on one side, its top at `top`: as wide as the room
// allows down to its least width, as high as it wants down to its least height. Risen as far as
// it must to stay on the screen when `mayRise`, else nothing (an empty rectangle) when it cannot
// stand there.
QRect OnSide(const Side& side, const QRect& mainWindow, const QSize& wanted, const QSize& least,
             const QRect& screen, int top, bool mayRise)
{
    const int width = std::min(wanted.width(), std::max(least.width(), side.room));
    int height = std::min(std::max(wanted.height(), least.height()), screen.height());
    int y = std::max(top, screen.top());
    const int fits = screen.bottom() + 1 - y;
    if (height > fits) {
        if (fits >= least.height()) {
            height = fits;
        } else if (mayRise) {
            y = screen.bottom() + 1 - height;
        } else {
            return {};
        }
    }
    int x = side.left ? mainWindow.left() - width : mainWindow.right() + 1;
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - width));
    return {x, y, width, height};
}

bool Clear(const QRect& place, const std::vector<QRect>& others)
{
    return std::none_of(others.begin(), others.end(),
                        [&](const QRect& other) { return other.intersects(place); });
}

} // namespace

QRect PlaceBeside(const QRect& mainWindow, const QSize& wanted, const QSize& least,
                  const QRect& screen, const std::vector<QRect>& others)
{
    const Side right{screen.right() - mainWindow.right(), false};
    const Side left{mainWindow.left() - screen.left(), true};
    // The side with room for the window at its least width, the right first; then the wider.
    std::vector<Side> sides;
    for (const Side& side : {right, left}) {
        if (side.room >= least.width()) {
            sides.push_back(side);
        }
    }
    if (sides.empty()) {
        sides.push_back(left.room > right.room ? left : right);
    }
    // On a side, at the main window's top, else below the tool windows already there.
    std::vector<QRect> candidates;
    for (const Side& side : sides) {
        candidates.push_back(
            OnSide(side, mainWindow, wanted, least, screen, mainWindow.top(), true));
        for (const QRect& other : others) {
            const QRect below =
                OnSide(side, mainWindow, wanted, least, screen, other.bottom() + 1, false);
            if (!below.isEmpty()) {
                candidates.push_back(below);
            }
        }
    }
    for (const QRect& candidate : candidates) {
        if (Clear(candidate, others) && !candidate.intersects(mainWindow)) {
            return candidate;
        }
    }
    for (const QRect& candidate : candidates) {
        if (!candidate.intersects(mainWindow)) {
            return candidate;
        }
    }
    return candidates.front();
}

} // namespace tintomat
