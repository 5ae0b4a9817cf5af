#pragma once

#include "platform/files/file_lock.h"
#include "platform/maps/map_table.h"

#include <QString>
#include <optional>
#include <string_view>

namespace tintomat {

// How every command that edits a map's table saves it: the map held from before its table is
// read to the rename over it, so that another run's save waits, or is refused, rather than lose
// this one's edit or have its own lost; a signed map told that the save removes its signature;
// a failure told with the status of what could not be read or written.

// The hold on the map's table, taken before reading it; nothing, told, when another run holds it
// too long or the map cannot be opened for it.
std::optional<FileLock> HoldTableForSave(const QString& map, const QString& language);

// The table read under `held` replaced by `bytes`; the exit status.
int SaveTable(const MapTable& read, std::string_view bytes, const FileLock& held);

} // namespace tintomat
