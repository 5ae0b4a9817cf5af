#pragma once

#include "mapuses/map_files.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// The folder's data; the paths of the failures are the files' own.
std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder);
// The same files read from a .w3x or .w3m archive through the one adapter; a failure names the
// archive and the file in it, and an archive that does not open is one refusal.
std::unique_ptr<MapFolderData> ReadMapArchiveData(const QString& archive);
// A folder's or an archive's data; nothing for a table given on its own.
std::unique_ptr<MapFolderData> ReadMapData(const QString& map);

} // namespace tintomat
