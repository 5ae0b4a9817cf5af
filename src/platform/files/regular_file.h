#pragma once

#include "file_error.h"
#include "refusal/given.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace tintomat {

// A file read whole, or why not.
using FileContents = Given<QByteArray, FileError>;

// The bytes of a regular file of at most `most` bytes. Anything else is refused without being
// read, and without waiting: a device (which may never end, as /dev/zero), a pipe (which may
// never be written to), a folder, or a longer file.
FileContents ReadRegularFile(const QString& path, qint64 most);
// The same, as the pure code holds bytes.
Given<std::string, FileError> ReadRegularFileBytes(const QString& path, qint64 most);

} // namespace tintomat
