#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tintomat {

// The directory of the program's executable, without a closing separator (but for the root).
QString ProgramDirectory();

// Creates or overwrites the file with the lines, each ended by CR LF, in Windows-1252 with no
// byte-order mark. The reason of a failure, in the user's words, or nothing on success.
std::optional<QString> WriteTextFileLines(const QString& path, const QStringList& lines);

// Deletes the file; a file that is already gone is no error.
bool DeleteTextFile(const QString& path);

// Handles every window event that is waiting, then returns.
void ProcessWaitingEvents();

} // namespace tintomat
