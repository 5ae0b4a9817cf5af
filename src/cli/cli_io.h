#pragma once

#include "exit_status.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A failure that ends a command: what to tell on standard error, and the exit status.
struct CommandFailure
{
    ExitStatus status;
    QString message;
};

// The bytes of a file, or of standard input for "-".
std::optional<std::string> ReadInput(const QString& path, CommandFailure& failure);

// Writes to standard output; false when it failed (a closed pipe, a full disk).
bool WriteOut(std::string_view bytes);

// Writes a command's result to standard output: its exit status, the failure told.
int WriteResult(std::string_view bytes);

// "tintomat: <message>" on standard error.
void TellError(const QString& message);

} // namespace tintomat
