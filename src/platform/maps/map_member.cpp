#include "map_member.h"

#include "map_archive.h"
#include "platform/files/followed_links.h"
#include "platform/files/output_file.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace tintomat {

namespace {

bool InArchive(const QString& map)
{
    return !QFileInfo(map).isDir() && IsMapArchive(map);
}

QString MemberFile(const QString& map, const char* name)
{
    return InArchive(map) ? map : QDir(map).filePath(QString::fromLatin1(name));
}

} // namespace

std::optional<FileLock> LockMapMember(const QString& map, const char* name, FileError& error)
{
    const QString file = MemberFile(map, name);
    const std::optional<QString> end = FollowLinks(file);
    if (!end) {
        error = MakeFileError(QDir::toNativeSeparators(file), errno);
        return std::nullopt;
    }
    std::optional<FileLock> lock = FileLock::Take(*end, error);
    if (!lock) {
        error.path = QDir::toNativeSeparators(file);
    }
    return lock;
}

std::optional<FileError> WriteMapMember(const QString& map, const char* name,
                                        std::string_view bytes, const FileLock* held)
{
    const MapFileBytes file{name, std::string(bytes)};
    return WriteMapMembers(map, {&file, 1}, held);
}

std::optional<FileError> WriteMapMembers(const QString& map, std::span<const MapFileBytes> files,
                                         const FileLock* held)
{
    if (InArchive(map)) {
        return ReplaceArchivedFiles(map, files, held);
    }
    const FileLock* own = files.size() == 1 ? held : nullptr;
    for (const MapFileBytes& replaced : files) {
        OutputFile file(MemberFile(map, replaced.name.c_str()),
                        {.lock = own == nullptr, .heldLock = own});
        file.Append(
            QByteArrayView(replaced.bytes.data(), static_cast<qsizetype>(replaced.bytes.size())));
        if (auto failed = file.Finish()) {
            return failed;
        }
    }
    return std::nullopt;
}

} // namespace tintomat
