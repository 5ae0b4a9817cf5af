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

// The most a command that must hold its text whole reads: far beyond any text of a map, and
// short of what would have the system stop the program (an endless input such as /dev/zero).
inline constexpr std::size_t kMostWholeInput = std::size_t{256} << 20;

// The text of a file, or of standard input for "-", whole, up to kMostWholeInput bytes: as the map
// will hold it with `asTheMapHolds` (line ends, byte order mark), else without a leading byte order
// mark only.
std::optional<std::string> ReadInput(const QString& path, bool asTheMapHolds,
                                     CommandFailure& failure);

// Writes to standard output, through its buffer; false once anything failed.
bool WriteOut(std::string_view bytes);

// Writes a command's result to standard output: its exit status, the failure told.
int WriteResult(std::string_view bytes);

// Every command's last step: what is still in standard output's buffer goes out, and a failure
// to write anything is told, with its reason. The exit status.
int FinishOutput(int status);

// "tintomat: <message>" on standard error.
void TellError(const QString& message);

} // namespace tintomat
