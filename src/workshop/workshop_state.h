#pragma once

#include "colorcode/color_value.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tintomat {

// All the workshop's user sets: what one undo step takes back, and what is kept between
// openings and runs.
struct WorkshopState
{
    QString text;
    std::vector<std::pair<ColorValue, int>> stops; // color and place, 0 to 100 or -1: spread
    int chosen = 0;
    bool oklab = false;
    bool reachEnd = false;
    bool noClosing = false;
    bool bareBlanks = false;
    int lettersPerColor = 1;
    bool budget = false;
    int budgetBytes = 1023;

    friend bool operator==(const WorkshopState&, const WorkshopState&) = default;
};

QByteArray StateToJson(const WorkshopState& state);
// Nothing for anything but a state as StateToJson writes it, with 2 to 16 stops.
std::optional<WorkshopState> StateFromJson(const QByteArray& json);

// The state kept in the program's settings by the last workshop, if any.
std::optional<WorkshopState> KeptWorkshopState();
void KeepWorkshopState(const WorkshopState& state);

} // namespace tintomat
