#pragma once

#include "mapuses/map_files.h"
#include "platform/files/file_error.h"
#include "platform/files/file_lock.h"
#include "refusal/given.h"

#include <QString>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tintomat {

// The name of the string table inside a map's archive.
inline constexpr const char* kArchivedTable = "war3map.wts";

// Whether the path names a map's archive by its name: .w3x (The Frozen Throne, Reforged) or
// .w3m (Reign of Chaos).
bool IsMapArchive(const QString& path);

// The bytes of one file of a map's archive. A map whose file list cannot be read (a protected
// map) is refused, as is one without the file, with why in French.
Given<std::string, FileError> ReadArchivedFile(const QString& archive, const char* name);

// The bytes of each of these files the archive holds; those it does not hold are left out. A
// map whose file list cannot be read is refused as ReadArchivedFile refuses it, and a file whose
// block does not pass is refused with its name, in `error`.
std::optional<std::map<std::string, std::string>>
ReadArchivedFiles(const QString& archive, std::span<const char* const> names, FileError& error);

// Whether the archive carries a strong signature, which any save removes.
bool IsSignedArchive(const QString& archive);

// The archive with `name` holding `bytes` instead, written safely. Locked from reading the
// original to replacing it (by the caller, with `held`, from before it read the map), links
// followed to the map itself; every file of the original read and checked, and named by its
// list, so that the copy can be whole; a copy made in a private folder, the file replaced in it,
// compressed as the original was and dated now, the copy compacted so that the map keeps its
// size; the copy opened again and every other file compared with the original's, byte for
// byte, and this one with `bytes`; then the original kept as NAME.bak (the previous backup
// replaced) and the copy put in its place with the original's permissions. Any failure leaves
// the original as it was and nothing beside it, and is told.
std::optional<FileError> ReplaceArchivedFile(const QString& archive, const char* name,
                                             std::string_view bytes,
                                             const FileLock* held = nullptr);

// Several files replaced in one save as ReplaceArchivedFile replaces one, so that NAME.bak keeps
// the map as it was before all of them, and the map is copied and checked once. A member of
// `readBefore` the archive no longer holds as it was read is refused as changed since.
std::optional<FileError> ReplaceArchivedFiles(const QString& archive,
                                              std::span<const MapFileBytes> members,
                                              const FileLock* held = nullptr,
                                              std::span<const MapFileBytes> readBefore = {});

// The refusal of a file of the map that no longer holds what was read of it.
FileError ChangedSinceRead(const QString& shown, std::string_view name);

} // namespace tintomat
