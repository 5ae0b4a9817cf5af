#pragma once

#include "platform/files/file_error.h"
#include "platform/files/file_lock.h"
#include "platform/maps/map_archive.h"

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace tintomat {

// One of a map's own files beside its table, by its name (an object file, "war3map.w3a"): in a
// map folder, the file of that name in it; in a .w3x or .w3m archive, the archive's member.

// The lock a save of that file holds from reading the map to writing it: the file itself in a
// folder, the archive as a whole.
std::optional<FileLock> LockMapMember(const QString& map, const char* name, FileError& error);

// The file replaced by `bytes` as the map's table is saved: in a folder, written beside it and
// renamed over it once whole; in an archive, as ReplaceArchivedFile writes it, the original kept
// as NAME.bak. `held` the lock from LockMapMember. A failure leaves the map as it was.
std::optional<FileError> WriteMapMember(const QString& map, const char* name,
                                        std::string_view bytes, const FileLock* held);

// Several of those files replaced in one save: in a folder each written whole beside its name
// before any takes its place, so that one that cannot be written leaves them all as they were;
// in an archive one save for all (ReplaceArchivedFiles), so that NAME.bak keeps the map as it
// was before any of them. `held` the lock LockMapMember took for an archive or a folder's only
// file, if any. `readBefore` the bytes each file had when the edits were made on them: a file
// that no longer holds them (changed on the disk since) is refused, never written over with
// edits of its old bytes.
std::optional<FileError> WriteMapMembers(const QString& map, std::span<const MapFileBytes> files,
                                         const FileLock* held,
                                         std::span<const MapFileBytes> readBefore = {});

} // namespace tintomat
