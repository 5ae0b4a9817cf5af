#pragma once

#include "file_error.h"

#include <QString>
#include <optional>

namespace tintomat {

// An advisory lock (flock) on a user's file, held by one writer from reading the file to
// renaming its new version over it, so that two programs saving the same map one after the
// other each start from what the other wrote. Every run of this program takes it; another
// program may ignore it.
class FileLock
{
public:
    // Locks the file at `path` (links followed by the caller), waiting a little for another
    // writer to finish; a file that does not exist yet needs no lock. After the wait, the refusal
    // names the file.
    static std::optional<FileLock> Take(const QString& path, FileError& error);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // Whether this lock is on the file that stands under `path` now.
    bool Holds(const QString& path) const;

private:
    explicit FileLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

} // namespace tintomat
