#pragma once

#include "platform/files/file_error.h"
#include "platform/files/file_lock.h"
#include "refusal/given.h"

#include <QString>
#include <optional>
#include <string>

namespace tintomat {

// A map's string table as its file holds it, and where that file is.
struct MapTable
{
    QString path;          // the war3map.wts read, or the archive that holds it
    bool archived = false; // in a .w3x or .w3m archive
    std::string bytes;     // its bytes, whole
};

// The string table of a map: a war3map.wts (or any file given), or a Reforged map folder's own
// table, or with `language` (frFR, deDE…) the table of that language in the folder's
// _Locales/<language>.w3mod/, or the war3map.wts of a .w3x or .w3m archive. Nothing but the
// table, or why not.
Given<MapTable, FileError> ReadMapTable(const QString& map, const QString& language);

// Whether a path names what ReadMapTable reads as a map rather than a text: a folder, or a
// file whose first bytes are those of a string table.
bool NamesAMapTable(const QString& path);

// The lock a save holds on the file that holds the map's table, taken before the table is read
// so that no other run's save comes between the reading and the writing; waits a little for
// another writer, then refuses.
Given<FileLock, FileError> LockMapTable(const QString& map, const QString& language);

// Whether the map carries a signature that saving it removes.
bool IsSigned(const MapTable& table);

// The table's file replaced by `bytes`, written beside it and renamed over it once whole, its
// permissions kept; in an archive, as ReplaceArchivedFile writes it. Locked while it is written,
// unless the caller holds the lock already (`held`, from LockMapTable). A failure leaves the file
// as it was.
std::optional<FileError> WriteMapTable(const MapTable& table, std::string_view bytes,
                                       const FileLock* held = nullptr);

} // namespace tintomat
