#pragma once

#include "cli_io.h"

#include <QString>
#include <optional>
#include <string>

namespace tintomat {

// An object's tooltip at a level, its placeholders filled from the map folder's own data: the
// title (its Tip) and the body (its Ubertip), as the map holds them but for the values.
struct MapTooltip
{
    std::string title;
    std::string body;
};

// For `apercu --carte`: the tooltip of `object` at `level` in the map folder, or the failure
// (no such map, object or level).
std::optional<MapTooltip> MapTooltipAt(const QString& map, const QString& object, int level,
                                       CommandFailure& failure);

} // namespace tintomat
