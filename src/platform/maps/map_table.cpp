/*
 * Finds, reads, locks and writes back a map's string table, whether it is a file of its own, a
 * folder's or an archive's member. TableFile turns the map and language into one path, which
 * reading and locking share, so both reach the same file. A save takes LockMapTable first, then
 * ReadMapTable, and passes the MapTable and the lock to WriteMapTable, which picks the archive or
 * plain file route by `archived`.
 */
#include "map_table.h"

#include "map_archive.h"
#include "map_locales.h"
#include "platform/files/followed_links.h"
#include "platform/files/output_file.h"
#include "platform/files/regular_file.h"
#include "stringtable/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace tintomat {

namespace {

// Far beyond any map's table (a big one is a few megabytes), short of what would hold up the
// program.
constexpr qint64 kMostTableBytes = qint64{256} << 20;

constexpr std::string_view kTableName = "war3map.wts";

// The file that holds the table: the map itself, or a table in the map's folder.
QString TableFile(const QString& map, const QString& language)
{
    // The language plays no part here; ReadMapTable refuses one given with anything but a folder.
    if (!QFileInfo(map).isDir()) {
        return map;
    }
    const QDir folder(map);
    return language.isEmpty()
               ? folder.filePath(QString::fromLatin1(kTableName.data(), kTableName.size()))
               : LocaleTablePath(map, language);
}

} // namespace

bool NamesAMapTable(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        return true;
    }
    // Turns away pipes and devices before the open below, which could wait on them.
    if (!info.isFile()) {
        return false;
    }
    if (IsMapArchive(path)) {
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The start is enough to judge by, so a large file is not loaded whole.
    const QByteArray head = file.read(4096);
    return StringTable::LooksLikeOne(
        std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

Given<MapTable, FileError> ReadMapTable(const QString& map, const QString& language)
{
    const QString shown = QDir::toNativeSeparators(map);
    const QString path = TableFile(map, language);
    if (QFileInfo(map).isDir()) {
        // Checked here so that the refusal names the map folder and the language asked for, not
        // just a missing file.
        if (!QFileInfo::exists(path)) {
            return FileError{shown,
                             language.isEmpty()
                                 ? QStringLiteral("ce dossier de carte n'a pas de war3map.wts")
                                 : QStringLiteral("ce dossier de carte n'a pas de table pour "
                                                  "la langue « %1 »")
                                       .arg(language)};
        }
    } else if (!language.isEmpty()) {
        return FileError{shown, QStringLiteral("--langue ne vaut que pour un dossier de carte")};
    } else if (IsMapArchive(map)) {
        Given<std::string, FileError> bytes = ReadArchivedFile(map, kArchivedTable);
        if (!bytes) {
            return std::move(bytes).refusal();
        }
        // The path kept is the archive's, which IsSigned and WriteMapTable open again.
        return MapTable{map, true, std::move(*bytes)};
    }
    // Reached by a folder's table and by a file given on its own; the limit is 256 times 2^20, or
    // 268,435,456 bytes.
    Given<std::string, FileError> read = ReadRegularFileBytes(path, kMostTableBytes);
    if (!read) {
        return std::move(read).refusal();
    }
    return MapTable{path, false, std::move(*read)};
}

Given<FileLock, FileError> LockMapTable(const QString& map, const QString& language)
{
    // Opening it for the lock never waits, even on a pipe, which ReadMapTable then refuses.
    const std::optional<QString> end = FollowLinks(TableFile(map, language));
    if (!end) {
        return MakeFileError(QDir::toNativeSeparators(map), errno);
    }
    FileError error;
    // Taken on the file the links lead to, so runs that reach it by different links contend for
    // the same lock.
    std::optional<FileLock> lock = FileLock::Take(*end, error);
    if (!lock) {
        // The refusal shows the path the caller gave, not the one the links ended at.
        error.path = QDir::toNativeSeparators(map);
        return error;
    }
    return std::move(*lock);
}

bool IsSigned(const MapTable& table)
{
    return table.archived && IsSignedArchive(table.path);
}

std::optional<FileError> WriteMapTable(const MapTable& table, std::string_view bytes,
                                       const FileLock* held)
{
    if (table.archived) {
        return ReplaceArchivedFile(table.path, kArchivedTable, bytes, held);
    }
    // The output locks the file itself only when the caller passes no lock; otherwise it works
    // under the one already held.
    OutputFile file(table.path, {.lock = held == nullptr, .heldLock = held});
    file.Append(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return file.Finish();
}

} // namespace tintomat
