#include "map_member.h"

#include "map_archive.h"
#include "platform/files/followed_links.h"
#include "platform/files/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <vector>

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

// Whether the file holds these bytes still; a file gone or unreadable does not.
bool StillHolds(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray now = file.readAll();
    return std::string_view(now.constData(), static_cast<std::size_t>(now.size())) == bytes;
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
                                         const FileLock* held,
                                         std::span<const MapFileBytes> readBefore)
{
    if (InArchive(map)) {
        return ReplaceArchivedFiles(map, files, held, readBefore);
    }
    const FileLock* own = files.size() == 1 ? held : nullptr;
    // Every file written whole beside its name before any takes its place: a file that cannot
    // be written (a folder under its name, a full disk) leaves the others as they were, not a
    // map half saved.
    std::vector<OutputFile> outputs;
    for (const MapFileBytes& replaced : files) {
        OutputFile& file =
            outputs.emplace_back(MemberFile(map, replaced.name.c_str()),
                                 OutputFile::Options{.lock = own == nullptr, .heldLock = own});
        file.Append(
            QByteArrayView(replaced.bytes.data(), static_cast<qsizetype>(replaced.bytes.size())));
        if (file.Failure()) {
            return file.Failure();
        }
        // Compared under the file's lock, which the output holds from here to its rename.
        const auto before =
            std::find_if(readBefore.begin(), readBefore.end(),
                         [&](const MapFileBytes& read) { return read.name == replaced.name; });
        if (before != readBefore.end() && !StillHolds(file.Target(), before->bytes)) {
            return ChangedSinceRead(QDir::toNativeSeparators(file.Target()), replaced.name);
        }
    }
    for (OutputFile& file : outputs) {
        if (auto failed = file.Finish()) {
            return failed;
        }
    }
    return std::nullopt;
}

} // namespace tintomat
