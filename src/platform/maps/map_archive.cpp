/*
 * Reads one named file out of a map archive through StormLib, and replaces one without writing
 * into the original archive. A replacement goes in stages: the listed files are read from the
 * original, the archive is copied beside itself, the copy is rewritten, then reopened and compared
 * with what was read. After that, renames keep the old archive as .bak and put the copy under the
 * map's name. Handle closes what StormLib opened on the early returns, and a failure after the
 * copy is made deletes that copy.
 */
#include "map_archive.h"

#include "platform/files/files_log.h"
#include "platform/files/write_all.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <StormLib.h>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tintomat {

namespace {

// An archive or a file of one, closed however the work ends.
class Handle
{
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }

    // StormLib stores the opened handle through this pointer, and Close() then owns it. Writing
    // nullptr through it gives the handle up without closing it.
    HANDLE* Out() { return &handle_; }
    HANDLE Get() const { return handle_; }
    // Archives and files share the HANDLE type but close through different calls; a handle left
    // unmarked is closed as a file.
    void MarkArchive() { archive_ = true; }
    // False when closing an archive failed: what was written may not be whole.
    bool Close()
    {
        if (handle_ == nullptr) {
            return true;
        }
        const bool closed = archive_ ? SFileCloseArchive(handle_) : SFileCloseFile(handle_);
        // Forgotten even when closing failed, so the destructor does not close it a second time.
        handle_ = nullptr;
        return closed;
    }

private:
    HANDLE handle_ = nullptr;
    bool archive_ = false;
};

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// For failures that have no errno to explain them; the others go through MakeFileError.
FileError Refusal(const QString& path, const QString& reason)
{
    return {Shown(path), reason};
}

bool OpenArchive(const QString& path, bool readOnly, Handle& archive)
{
    const bool opened = SFileOpenArchive(QFile::encodeName(path).constData(), 0,
                                         readOnly ? MPQ_OPEN_READ_ONLY : 0, archive.Out());
    if (opened) {
        archive.MarkArchive();
    }
    return opened;
}

// Gives the whole file or nothing. When flags is asked for, it receives the file's storage flags,
// or MPQ_FILE_COMPRESS if they cannot be queried.
std::optional<std::string> ReadOpened(HANDLE archive, const char* name, DWORD* flags = nullptr)
{
    Handle file;
    if (!SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, file.Out())) {
        return std::nullopt;
    }
    DWORD high = 0;
    const DWORD size = SFileGetFileSize(file.Get(), &high);
    // A size that needs the high half, 4 GiB or more, is refused instead of being cut to its low
    // 32 bits.
    if (size == SFILE_INVALID_SIZE || high != 0) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (size > 0 &&
        (!SFileReadFile(file.Get(), bytes.data(), size, &read, nullptr) || read != size)) {
        return std::nullopt;
    }
    if (flags != nullptr &&
        !SFileGetFileInfo(file.Get(), SFileInfoFlags, flags, sizeof *flags, nullptr)) {
        *flags = MPQ_FILE_COMPRESS;
    }
    return bytes;
}

// Every file the archive lists, with its bytes; nothing when its list cannot be read, as in a
// protected map, or any listed file cannot be read.
std::optional<std::map<std::string, std::string>> AllFiles(HANDLE archive)
{
    std::map<std::string, std::string> files;
    SFILE_FIND_DATA found{};
    const HANDLE find = SFileHasFile(archive, LISTFILE_NAME)
                            ? SFileFindFirstFile(archive, "*", &found, nullptr)
                            : nullptr;
    if (find == nullptr) {
        return std::nullopt;
    }
    bool listed = true;
    do {
        const std::string name = found.cFileName;
        // The archive's own bookkeeping is made anew by any write.
        if (name == "(listfile)" || name == "(attributes)" || name == "(signature)") {
            // In a do-while, continue goes to the condition, so the search still moves on to the
            // next file.
            continue;
        }
        std::optional<std::string> bytes = ReadOpened(archive, found.cFileName);
        if (!bytes) {
            // Leaves the loop by a flag, not a return, so that the search is closed below.
            listed = false;
            break;
        }
        files.emplace(name, std::move(*bytes));
    } while (SFileFindNextFile(find, &found));
    SFileFindClose(find);
    if (!listed) {
        return std::nullopt;
    }
    return files;
}

// A copy of the file in a new file beside it, for the write to work on.
std::optional<QByteArray> CopyBeside(const QString& path, FileError& error)
{
    // mkostemp writes the name it chose over the X's, so copy then holds the real path. Being in
    // the same folder as the original lets a rename put it in the original's place.
    QByteArray copy = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int out = ::mkostemp(copy.data(), O_CLOEXEC);
    if (out < 0) {
        error = MakeFileError(Shown(QFileInfo(path).path()), errno);
        return std::nullopt;
    }
    const int in = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {
    };
    bool ok = in >= 0 && ::fstat(in, &status) == 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t read = ::read(in, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the file and a success; a negative count is a failure.
        if (read <= 0) {
            ok = read == 0;
            break;
        }
        ok = WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(read)));
    }
    const int failure = errno;
    // mkostemp creates the file with mode 0600; the original's permission bits, 0644 for example,
    // are carried over because the copy may take its place.
    ok = ok && ::fchmod(out, status.st_mode & 07777) == 0 && ::fsync(out) == 0;
    if (in >= 0) {
        ::close(in);
    }
    // close comes first in the condition so that it runs even when something failed before.
    ok = ::close(out) == 0 && ok;
    if (!ok) {
        ::unlink(copy.constData());
        error = MakeFileError(Shown(path), failure != 0 ? failure : EIO);
        return std::nullopt;
    }
    return copy;
}

} // namespace

// Goes by the name alone; whether the content is an archive shows when StormLib opens it.
bool IsMapArchive(const QString& path)
{
    return path.endsWith(QLatin1String(".w3x"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".w3m"), Qt::CaseInsensitive);
}

std::optional<std::string> ReadArchivedFile(const QString& archive, const char* name,
                                            FileError& error)
{
    Handle opened;
    if (!OpenArchive(archive, true, opened)) {
        error = Refusal(archive, QStringLiteral("ce n'est pas une archive de carte lisible"));
        return std::nullopt;
    }
    // A protected map hides its list of files, or spoils what it lists; the World Editor
    // always writes one.
    SFILE_FIND_DATA found{};
    const HANDLE find = SFileHasFile(opened.Get(), LISTFILE_NAME)
                            ? SFileFindFirstFile(opened.Get(), "*", &found, nullptr)
                            : nullptr;
    if (find == nullptr) {
        error = Refusal(archive, QStringLiteral("la liste des fichiers de la carte ne peut pas "
                                                "être lue : la carte est sans doute protégée"));
        return std::nullopt;
    }
    // The search only proved that the list can be read; the wanted file is opened by its name.
    SFileFindClose(find);
    std::optional<std::string> bytes = ReadOpened(opened.Get(), name);
    if (!bytes) {
        error = Refusal(archive, QStringLiteral("%1 ne peut pas être lu dans la carte : elle est "
                                                "sans doute protégée")
                                     .arg(QString::fromLatin1(name)));
    }
    return bytes;
}

// Returns nothing on success. The named file must already be in the archive: a missing one is
// refused, not added.
std::optional<FileError> ReplaceArchivedFile(const QString& archive, const char* name,
                                             std::string_view bytes)
{
    // What the original holds, to be found again in the copy.
    std::map<std::string, std::string> before;
    DWORD flags = MPQ_FILE_COMPRESS;
    {
        // The block closes the original before it is copied.
        Handle original;
        if (!OpenArchive(archive, true, original)) {
            return Refusal(archive, QStringLiteral("ce n'est pas une archive de carte lisible"));
        }
        std::optional<std::map<std::string, std::string>> files = AllFiles(original.Get());
        // Its bytes are not needed from this second read, which fetches the flags and proves that
        // the file can be opened by name.
        if (!files || !ReadOpened(original.Get(), name, &flags)) {
            return Refusal(archive, QStringLiteral("la carte ne peut pas être lue en entier : "
                                                   "elle est sans doute protégée"));
        }
        before = std::move(*files);
    }
    FileError error;
    const std::optional<QByteArray> copy = CopyBeside(archive, error);
    if (!copy) {
        return error;
    }
    // The argument is built before the body runs, so an errno given to MakeFileError is read
    // before unlink can change it.
    const auto fail = [&copy](FileError why) {
        ::unlink(copy->constData());
        return std::optional<FileError>(std::move(why));
    };
    const QString copyPath = QFile::decodeName(*copy);
    {
        Handle written;
        if (!OpenArchive(copyPath, false, written)) {
            return fail(Refusal(archive, QStringLiteral("la copie de la carte ne peut pas être "
                                                        "ouverte pour l'écriture")));
        }
        // Compressed as the original was; never encrypted, which would need its key.
        const DWORD kept = (flags & (MPQ_FILE_COMPRESS | MPQ_FILE_IMPLODE | MPQ_FILE_SINGLE_UNIT)) |
                           MPQ_FILE_REPLACEEXISTING;
        // A file with MPQ_FILE_COMPRESS is written with zlib; one with only MPQ_FILE_IMPLODE keeps
        // that flag and passes 0 here.
        const DWORD compression = (flags & MPQ_FILE_COMPRESS) != 0 ? MPQ_COMPRESSION_ZLIB : 0;
        Handle file;
        const bool made =
            SFileCreateFile(written.Get(), name, 0, static_cast<DWORD>(bytes.size()), 0, kept,
                            file.Out()) &&
            (bytes.empty() || SFileWriteFile(file.Get(), bytes.data(),
                                             static_cast<DWORD>(bytes.size()), compression));
        // Runs even after a failed write, as long as the file was created, because finishing is
        // what releases its handle.
        const bool finished = file.Get() != nullptr && SFileFinishFile(file.Get());
        *file.Out() = nullptr; // finished, or abandoned with the copy
        // The archive is closed here and not left to the destructor, which would drop the result:
        // a failed close means the copy may not be whole.
        if (!made || !finished || !written.Close()) {
            // A full disk is reported as such and any other code as EIO; the raw number goes to
            // the log.
            const int why = static_cast<int>(GetLastError());
            qCDebug(filesLog) << "writing" << name << "into" << copyPath << "failed:" << why;
            return fail(MakeFileError(Shown(archive), why == ENOSPC ? ENOSPC : EIO));
        }
    }
    {
        // A fresh handle reads what the file now holds. If it does not open, after stays empty and
        // counts as a mismatch.
        Handle reopened;
        std::optional<std::map<std::string, std::string>> after;
        if (OpenArchive(copyPath, true, reopened)) {
            after = AllFiles(reopened.Get());
        }
        // With a=1 and b=2 before and b replaced by 3, the copy must list exactly a=1 and b=3; a
        // lost, added or altered file refuses it.
        std::map<std::string, std::string> meant = before;
        meant[name] = std::string(bytes);
        if (!after || *after != meant) {
            return fail(Refusal(archive, QStringLiteral("la carte réécrite ne contenait pas ce "
                                                        "qu'elle devait : l'originale est "
                                                        "gardée telle quelle")));
        }
    }
    // The original kept as its backup, then the copy in its place: at no moment is there no
    // map under its name.
    const QByteArray original = QFile::encodeName(archive);
    const QByteArray backup = QFile::encodeName(archive + QStringLiteral(".bak"));
    // The backup is prepared under a name of its own, map.w3x.bak.tmp for map.w3x, so an earlier
    // .bak stays until the new one is ready. A leftover of that name is removed first, since link
    // fails on an existing name.
    const QByteArray backupUnderWay = backup + ".tmp";
    ::unlink(backupUnderWay.constData());
    // The link is a second name for the old content, which therefore survives when the copy is
    // renamed over the first.
    if (::link(original.constData(), backupUnderWay.constData()) != 0) {
        // A file system without hard links: the backup is a copy of its own.
        FileError copyError;
        const std::optional<QByteArray> copied = CopyBeside(archive, copyError);
        if (!copied) {
            return fail(copyError);
        }
        // Brings the copied backup to the same name as a linked one, so both continue with the
        // rename below.
        if (::rename(copied->constData(), backupUnderWay.constData()) != 0) {
            const int why = errno;
            ::unlink(copied->constData());
            return fail(MakeFileError(Shown(archive + QStringLiteral(".bak")), why));
        }
    }
    if (::rename(backupUnderWay.constData(), backup.constData()) != 0) {
        // Taken before unlink, which may set errno itself.
        const int why = errno;
        ::unlink(backupUnderWay.constData());
        return fail(MakeFileError(Shown(archive + QStringLiteral(".bak")), why));
    }
    // If this fails, the old map still stands under its name and the new backup remains.
    if (::rename(copy->constData(), original.constData()) != 0) {
        return fail(MakeFileError(Shown(archive), errno));
    }
    return std::nullopt;
}

} // namespace tintomat
