#pragma once

#include <QString>

namespace tintomat {

// A failed file operation as the user is told of it: the file or folder that failed, and why.
struct FileError
{
    QString path;
    QString reason; // French, from the system's error number
    // The file could not be read as it should (a damaged archive), rather than written.
    bool unreadable = false;
};

// The system's reason for an error number, in French words.
QString FrenchReason(int errorNumber);

FileError MakeFileError(const QString& path, int errorNumber);

} // namespace tintomat
