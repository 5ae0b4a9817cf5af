#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace tintomat {

// Where a tool window opens the first time: beside the main window, on the side with room for
// it (the right first), clear of the other tool windows open; as wide as it wants where there is
// room, no narrower than it can be, within the screen. All rectangles are frames, in the
// screen's coordinates.
QRect PlaceBeside(const QRect& mainWindow, const QSize& wanted, const QSize& least,
                  const QRect& screen, const std::vector<QRect>& others);

} // namespace tintomat
