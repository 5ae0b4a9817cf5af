/*
 * Takes the hold on a map's table and later writes the edited bytes under it, turning each failure
 * into a message and an exit status.
 */
#include "table_save.h"

#include "cli_io.h"

#include <QDir>

namespace tintomat {

std::optional<FileLock> HoldTableForSave(const QString& map, const QString& language)
{
    Given<FileLock, FileError> lock = LockMapTable(map, language);
    if (!lock) {
        TellError(QStringLiteral("%1 : %2").arg(lock.refusal().path, lock.refusal().reason));
        return std::nullopt;
    }
    return std::move(*lock);
}

int SaveTable(const MapTable& read, std::string_view bytes, const FileLock& held)
{
    // A notice only: the save goes on after it.
    if (IsSigned(read)) {
        TellError(QStringLiteral("%1 : la carte est signée ; l'enregistrer retire sa signature")
                      .arg(QDir::toNativeSeparators(read.path)));
    }
    if (const auto error = WriteMapTable(read, bytes, &held)) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        // The error itself says which side failed, so a map that no longer reads is not reported
        // as unwritable.
        return error->unreadable ? kExitCannotRead : kExitCannotWrite;
    }
    return kExitSuccess;
}

} // namespace tintomat
