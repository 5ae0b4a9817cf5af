#include "map_archive.h"

#include "checked_archive.h"
#include "platform/files/files_log.h"
#include "platform/files/output_file.h"
#include "platform/files/scratch_folder.h"

#include <QDir>
#include <QFile>
#include <StormLib.h>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <set>
#include <utility>

namespace tintomat {

namespace {

// An archive opened for writing, closed however the work ends.
class WrittenArchive
{
public:
    WrittenArchive() = default;
    WrittenArchive(const WrittenArchive&) = delete;
    WrittenArchive& operator=(const WrittenArchive&) = delete;
    ~WrittenArchive() { Close(); }

    bool Open(const QString& path)
    {
        return SFileOpenArchive(QFile::encodeName(path).constData(), 0, 0, &handle_);
    }
    HANDLE Get() const { return handle_; }
    // False when closing failed: what was written may not be whole.
    bool Close()
    {
        if (handle_ == nullptr) {
            return true;
        }
        return SFileCloseArchive(std::exchange(handle_, nullptr));
    }

private:
    HANDLE handle_ = nullptr;
};

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Now, as an archive dates its files: 100-nanosecond steps since 1601.
ULONGLONG ArchiveTimeNow()
{
    constexpr ULONGLONG kUnixEpochIn1601 = 11644473600ULL;
    return (static_cast<ULONGLONG>(std::time(nullptr)) + kUnixEpochIn1601) * 10000000ULL;
}

// One member in an archive opened for writing replaced by its bytes, compressed as its flags say
// the original was; false when the library failed.
bool WriteMember(HANDLE archive, const MapFileBytes& member, unsigned flags)
{
    const char* name = member.name.c_str();
    {
        // Opened by its name once, the file is known by it even where the list forgets it.
        HANDLE known = nullptr;
        if (SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &known)) {
            SFileCloseFile(known);
        }
    }
    // Compressed as the original was; never encrypted, which would need its key.
    const DWORD kept = (flags & (MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE | MPQ_FILE_SINGLE_UNIT)) |
                       MPQ_FILE_REPLACEEXISTING;
    const DWORD compression = (flags & MPQ_FILE_COMPRESS) != 0 ? MPQ_COMPRESSION_ZLIB : 0;
    const std::string& bytes = member.bytes;
    HANDLE file = nullptr;
    bool done = SFileCreateFile(archive, name, ArchiveTimeNow(), static_cast<DWORD>(bytes.size()),
                                0, kept, &file) &&
                (bytes.empty() ||
                 SFileWriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), compression));
    done = file != nullptr && SFileFinishFile(file) && done;
    if (!done) {
        qCDebug(filesLog) << "writing" << name << "failed";
    }
    return done;
}

// Each member in the archive at `path` replaced by its bytes; then the archive rewritten once
// without the room the old versions and the old tables took, so that saving again and again
// leaves the map its size.
std::optional<FileError> RewriteWith(const QString& path, const QString& shown,
                                     std::span<const MapFileBytes> members,
                                     const std::map<std::string, unsigned>& flagsOf)
{
    WrittenArchive written;
    if (!written.Open(path)) {
        return FileError{shown, QStringLiteral("la copie de la carte ne peut pas être ouverte "
                                               "pour l'écriture")};
    }
    bool done = std::all_of(members.begin(), members.end(), [&](const MapFileBytes& member) {
        return WriteMember(written.Get(), member, flagsOf.at(member.name));
    });
    done = done && SFileCompactArchive(written.Get(), nullptr, false);
    done = written.Close() && done;
    if (!done) {
        const int why = static_cast<int>(GetLastError());
        qCDebug(filesLog) << "rewriting" << path << "failed:" << why;
        return MakeFileError(shown, why == ENOSPC ? ENOSPC : EIO);
    }
    return std::nullopt;
}

// The original as it is now: every file by its digest, and the flags of those replaced.
std::optional<FileError> ReadOriginal(const QString& path, const std::set<std::string>& names,
                                      std::span<const MapFileBytes> readBefore,
                                      std::map<std::string, QByteArray>& files,
                                      std::map<std::string, unsigned>& flags)
{
    FileError error;
    const std::optional<CheckedArchive> original = CheckedArchive::Open(path, error);
    if (!original) {
        return error;
    }
    if (!original->Listed()) {
        return FileError{Shown(path),
                         QStringLiteral("la carte ne peut pas être lue en entier : elle est "
                                        "sans doute protégée"),
                         true};
    }
    // Read first, the files replaced are known by their names to the rest.
    for (const std::string& name : names) {
        unsigned read = MPQ_FILE_COMPRESS;
        const std::optional<std::string> bytes = original->Read(name.c_str(), error, &read);
        if (!bytes) {
            return error;
        }
        const auto before =
            std::find_if(readBefore.begin(), readBefore.end(),
                         [&](const MapFileBytes& file) { return file.name == name; });
        if (before != readBefore.end() && before->bytes != *bytes) {
            return ChangedSinceRead(Shown(path), name);
        }
        flags[name] = read;
    }
    std::optional<std::map<std::string, QByteArray>> all = original->Digests(names, error);
    if (!all) {
        return error;
    }
    files = std::move(*all);
    return std::nullopt;
}

} // namespace

// Goes by the name alone; whether the content is an archive shows when StormLib opens it.
bool IsMapArchive(const QString& path)
{
    return path.endsWith(QLatin1String(".w3x"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".w3m"), Qt::CaseInsensitive);
}

Given<std::string, FileError> ReadArchivedFile(const QString& archive, const char* name)
{
    FileError error;
    const std::optional<CheckedArchive> opened = CheckedArchive::Open(archive, error);
    if (!opened) {
        return error;
    }
    if (!opened->Listed()) {
        return FileError{Shown(archive),
                         QStringLiteral("la liste des fichiers de la carte ne peut pas être lue : "
                                        "la carte est sans doute protégée"),
                         true};
    }
    std::optional<std::string> bytes = opened->Read(name, error);
    if (!bytes) {
        return error;
    }
    return std::move(*bytes);
}

std::optional<std::map<std::string, std::string>>
ReadArchivedFiles(const QString& archive, std::span<const char* const> names, FileError& error)
{
    const std::optional<CheckedArchive> opened = CheckedArchive::Open(archive, error);
    if (!opened) {
        return std::nullopt;
    }
    if (!opened->Listed()) {
        error = {Shown(archive),
                 QStringLiteral("la liste des fichiers de la carte ne peut pas être lue : la "
                                "carte est sans doute protégée"),
                 true};
        return std::nullopt;
    }
    std::map<std::string, std::string> files;
    for (const char* name : names) {
        if (!opened->Has(name)) {
            continue;
        }
        std::optional<std::string> bytes = opened->Read(name, error);
        if (!bytes) {
            return std::nullopt;
        }
        files.emplace(name, std::move(*bytes));
    }
    return files;
}

bool IsSignedArchive(const QString& archive)
{
    FileError error;
    const std::optional<CheckedArchive> opened = CheckedArchive::Open(archive, error);
    return opened && opened->Signed();
}

std::optional<FileError> ReplaceArchivedFile(const QString& archive, const char* name,
                                             std::string_view bytes, const FileLock* held)
{
    const MapFileBytes member{name, std::string(bytes)};
    return ReplaceArchivedFiles(archive, {&member, 1}, held);
}

FileError ChangedSinceRead(const QString& shown, std::string_view name)
{
    return FileError{shown,
                     QStringLiteral("%1 a changé sur le disque depuis l'ouverture de la "
                                    "carte : rouvrez-la, rien n'a été écrit")
                         .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))};
}

std::optional<FileError> ReplaceArchivedFiles(const QString& archive,
                                              std::span<const MapFileBytes> members,
                                              const FileLock* held,
                                              std::span<const MapFileBytes> readBefore)
{
    // A pipe or a device under the map's name is refused before anything opens it.
    if (auto refused = RefusalOfNonRegular(archive)) {
        return refused;
    }
    OutputFile out(
        archive,
        {.backup = true, .lock = held == nullptr, .heldLock = held, .refuseReadOnly = true});
    if (out.Failure()) {
        return out.Failure();
    }
    std::set<std::string> names;
    for (const MapFileBytes& member : members) {
        names.insert(member.name);
    }
    // Read under the lock: what another run saved before is kept.
    std::map<std::string, QByteArray> before;
    std::map<std::string, unsigned> flags;
    if (auto failed = ReadOriginal(out.Target(), names, readBefore, before, flags)) {
        return failed;
    }
    FileError error;
    std::optional<ScratchFolder> scratch = ScratchFolder::Make(error);
    if (!scratch) {
        return error;
    }
    // StormLib's own file beside the one it compacts is named from it.
    scratch->Claim(QStringLiteral("carte.mp_"));
    const std::optional<QString> work =
        scratch->CopyInto(QStringLiteral("carte.w3x"), out.Target(), error);
    if (!work) {
        return error;
    }
    if (auto failed = RewriteWith(*work, Shown(archive), members, flags)) {
        return failed;
    }
    {
        // The copy opened again: every other file as it was, byte for byte, and these new;
        // compared by digests, one file in memory at a time.
        std::map<std::string, QByteArray> meant = std::move(before);
        for (const MapFileBytes& member : members) {
            meant[member.name] = CheckedArchive::DigestOf(member.bytes);
        }
        const std::optional<CheckedArchive> reopened = CheckedArchive::Open(*work, error);
        const std::optional<std::map<std::string, QByteArray>> after =
            reopened ? reopened->Digests(names, error) : std::nullopt;
        if (!after || *after != meant) {
            return FileError{Shown(archive),
                             QStringLiteral("la carte réécrite ne contenait pas ce qu'elle "
                                            "devait : l'originale est gardée telle quelle")};
        }
    }
    out.AppendCopyOf(*work);
    return out.Finish();
}

} // namespace tintomat
