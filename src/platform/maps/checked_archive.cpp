/*
 * Reads files out of a map archive through StormLib, holding what the archive's tables say of a
 * file against the size of the file on disk before its content is asked for. Opening measures the
 * bytes from the archive's header on, then loads the list of names; both stay with the object and
 * later calls depend on them. Single reads and the walk over the whole archive go through the same
 * read, and so through the same block checks. The walk needs the loaded names, while a read by
 * name does not. Failures come back as an empty result with the reason in the caller's error.
 */
#include "checked_archive.h"

#include "platform/files/files_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <StormLib.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tintomat {

namespace {

// The archive's own bookkeeping, made anew by any write.
bool IsBookkeeping(const std::string& name)
{
    // EachFile passes over these three, so digests taken before and after a rewrite do not differ
    // by what the library itself remade.
    return name == LISTFILE_NAME || name == ATTRIBUTES_NAME || name == SIGNATURE_NAME;
}

// A file of the archive, closed however the reading ends.
class MemberHandle
{
public:
    MemberHandle() = default;
    ~MemberHandle()
    {
        if (handle_ != nullptr) {
            SFileCloseFile(handle_);
        }
    }
    // Two copies would close the same handle twice.
    MemberHandle(const MemberHandle&) = delete;
    MemberHandle& operator=(const MemberHandle&) = delete;
    // For SFileOpenFileEx to fill, once per object: a second handle written here would replace the
    // first without closing it.
    HANDLE* Out() { return &handle_; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// T has to be the type StormLib writes for `what`, since its size is passed as the room available:
// ULONGLONG for offsets and 64-bit sizes, DWORD for flags and file sizes.
template <typename T> std::optional<T> Info(HANDLE handle, SFileInfoClass what)
{
    T value{};
    if (!SFileGetFileInfo(handle, what, &value, sizeof value, nullptr)) {
        return std::nullopt;
    }
    return value;
}

// French keeps the singular for zero as for one: "0 octet", "1 octet", "2 octets".
QString Bytes(quint64 count)
{
    return QStringLiteral("%1 octet%2").arg(count).arg(count > 1 ? QStringLiteral("s") : QString());
}

// The four bytes after the archive, where a strong signature begins.
bool SignatureFollows(const QString& path, quint64 archiveEnd)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(static_cast<qint64>(archiveEnd))) {
        return false;
    }
    // When fewer than four bytes are left the read comes back shorter and compares unequal, so a
    // file ending with its archive counts as unsigned.
    return file.read(4) == "NGIS";
}

} // namespace

std::optional<FileError> RefusalOfNonRegular(const QString& path)
{
    struct stat status
    {
    };
    const QString shown = QDir::toNativeSeparators(path);
    // stat looks at the path without opening it, so a pipe with no writer cannot block here.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        FileError error = errno == ENOENT
                              ? FileError{shown, QStringLiteral("le fichier n'existe pas")}
                              : MakeFileError(shown, errno);
        error.unreadable = true;
        return error;
    }
    if (!S_ISREG(status.st_mode)) {
        return FileError{shown,
                         S_ISDIR(status.st_mode)
                             ? QStringLiteral("c'est un dossier, pas une archive de carte")
                             : QStringLiteral("ce n'est pas un fichier ordinaire mais un "
                                              "périphérique, un tube ou une prise"),
                         true};
    }
    return std::nullopt;
}

CheckedArchive::CheckedArchive(const QString& path, void* handle, quint64 available)
    : path_(path), handle_(handle), available_(available)
{
}

// Open returns its local archive by moving it into the optional. The exchange leaves null behind,
// so the destructor of the emptied object does not close the handle the new one now owns.
CheckedArchive::CheckedArchive(CheckedArchive&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, nullptr)),
      available_(other.available_), names_(std::move(other.names_)), signed_(other.signed_)
{
}

CheckedArchive::~CheckedArchive()
{
    if (handle_ != nullptr) {
        SFileCloseArchive(handle_);
    }
}

std::optional<CheckedArchive> CheckedArchive::Open(const QString& path, FileError& error)
{
    if (auto refused = RefusalOfNonRegular(path)) {
        error = *refused;
        return std::nullopt;
    }
    // The list and the attributes are files of the archive like any other: read only once
    // their blocks are checked.
    HANDLE handle = nullptr;
    if (!SFileOpenArchive(QFile::encodeName(path).constData(), 0,
                          MPQ_OPEN_READ_ONLY | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES,
                          &handle)) {
        error = {QDir::toNativeSeparators(path),
                 QStringLiteral("ce n'est pas une archive de carte lisible"), true};
        return std::nullopt;
    }
    const qint64 fileSize = QFileInfo(path).size();
    const quint64 start = Info<ULONGLONG>(handle, SFileMpqHeaderOffset).value_or(0);
    // The archive may begin further into the file: with 1,000,512 bytes and a header at 512,
    // 1,000,000 are available. The comparison comes first because the unsigned subtraction would
    // wrap; with 0 available, BlockRefusal turns down any block that claims bytes.
    const quint64 available =
        fileSize > 0 && static_cast<quint64>(fileSize) > start ? fileSize - start : 0;
    // From here the object owns the handle, so each return below closes it.
    CheckedArchive archive(path, handle, available);
    const std::optional<ULONGLONG> size = Info<ULONGLONG>(handle, SFileMpqArchiveSize64);
    // The size is compared before it is added to the start, which keeps the sum inside the file
    // and free of overflow.
    archive.signed_ = size && *size <= available && SignatureFollows(path, start + *size);
    if (!archive.LoadList(error)) {
        return std::nullopt;
    }
    return archive;
}

FileError CheckedArchive::Damaged(const QString& why) const
{
    return {QDir::toNativeSeparators(path_), QStringLiteral("l'archive est abîmée : ") + why, true};
}

std::optional<QString> CheckedArchive::BlockRefusal(void* file, const char* name) const
{
    const QString shown = QString::fromUtf8(name);
    const std::optional<ULONGLONG> offset = Info<ULONGLONG>(file, SFileInfoByteOffset);
    const std::optional<DWORD> stored = Info<DWORD>(file, SFileInfoCompressedSize);
    const std::optional<DWORD> size = Info<DWORD>(file, SFileInfoFileSize);
    const std::optional<DWORD> flags = Info<DWORD>(file, SFileInfoFlags);
    if (!offset || !stored || !size || !flags) {
        return QStringLiteral("la place de %1 ne peut pas être lue").arg(shown);
    }
    // Written as a subtraction because offset plus length could overflow; the first test keeps the
    // subtraction from wrapping. With 1000 bytes available and an offset of 900, a length of 100
    // passes and 200 is refused.
    if (*offset > available_ || *stored > available_ - *offset) {
        return QStringLiteral("%1 dit occuper %2 à partir de l'octet %3, où l'archive n'en a "
                              "que %4")
            .arg(shown, Bytes(*stored))
            .arg(*offset)
            .arg(Bytes(available_));
    }
    if ((*flags & MPQ_FILE_COMPRESS_MASK) == 0 && *stored != *size) {
        return QStringLiteral("%1, rangé sans compression, dit faire %2 mais en occuper %3")
            .arg(shown, Bytes(*size), Bytes(*stored));
    }
    // A compressed file may rightly claim more than it occupies, so the checks above do not bound
    // its size. Read allocates that many bytes at once, hence this limit.
    if (*size > kMostArchivedBytes) {
        return QStringLiteral("%1 dit faire %2, plus que les %3 Mio lus ici")
            .arg(shown, Bytes(*size))
            .arg(kMostArchivedBytes >> 20);
    }
    return std::nullopt;
}

bool CheckedArchive::Has(const char* name) const
{
    // Only looks the name up: Read may still refuse a file found here, as its block is not checked
    // yet.
    return SFileHasFile(handle_, name);
}

std::optional<std::string> CheckedArchive::Read(const char* name, FileError& error,
                                                unsigned* flags) const
{
    MemberHandle file;
    if (!SFileOpenFileEx(handle_, name, SFILE_OPEN_FROM_MPQ, file.Out())) {
        error = {QDir::toNativeSeparators(path_),
                 QStringLiteral("%1 ne peut pas être lu dans la carte : elle est sans doute "
                                "protégée")
                     .arg(QString::fromUtf8(name)),
                 true};
        return std::nullopt;
    }
    // Has to stay ahead of the allocation and the read below, which both rely on the size it has
    // checked.
    if (const std::optional<QString> refusal = BlockRefusal(file.Get(), name)) {
        qCDebug(filesLog) << path_ << ":" << *refusal;
        error = Damaged(*refusal);
        return std::nullopt;
    }
    const DWORD size = SFileGetFileSize(file.Get(), nullptr);
    std::string bytes(size, '\0');
    DWORD read = 0;
    // An empty file is a success with no bytes and needs no read; a read that stops short is
    // refused as damage, not returned in part.
    if (size > 0 &&
        (!SFileReadFile(file.Get(), bytes.data(), size, &read, nullptr) || read != size)) {
        error = Damaged(QStringLiteral("%1 ne se lit pas en entier").arg(QString::fromUtf8(name)));
        return std::nullopt;
    }
    // Written on success alone, so a caller's starting value survives a refusal.
    if (flags != nullptr) {
        *flags = Info<DWORD>(file.Get(), SFileInfoFlags).value_or(MPQ_FILE_COMPRESS);
    }
    return bytes;
}

bool CheckedArchive::LoadList(FileError& error)
{
    // A protected map hides its list of files, or spoils what it lists; the World Editor
    // always writes one. Without it, nothing more is to be read but files named by the caller.
    if (!SFileHasFile(handle_, LISTFILE_NAME)) {
        return true;
    }
    const std::optional<std::string> list = Read(LISTFILE_NAME, error);
    if (!list) {
        return !error.reason.startsWith(QLatin1String("l'archive est abîmée"));
    }
    // The bytes are dropped: this read only checks the attributes. An archive without them is
    // accepted, one whose attributes cannot be read is not.
    if (SFileHasFile(handle_, ATTRIBUTES_NAME) && !Read(ATTRIBUTES_NAME, error)) {
        return false;
    }
    // With no path given, StormLib takes the archive's own list, which lets its search report real
    // names. If that fails names_ stays empty, and Listed() tells the callers.
    if (SFileAddListFile(handle_, nullptr) != ERROR_SUCCESS) {
        return true;
    }
    std::size_t start = 0;
    while (start < list->size()) {
        std::size_t end = list->find_first_of("\r\n;", start);
        if (end == std::string::npos) {
            end = list->size();
        }
        // Skips the empty stretch between CR and LF: "a\r\nb" gives "a" and "b". A list with no
        // names in it leaves the archive unlisted.
        if (end > start) {
            names_.insert(list->substr(start, end - start));
        }
        start = end + 1;
    }
    return true;
}

template <typename Take>
bool CheckedArchive::EachFile(const std::set<std::string>& known, FileError& error, Take take) const
{
    SFILE_FIND_DATA found{};
    const HANDLE find = Listed() ? SFileFindFirstFile(handle_, "*", &found, nullptr) : nullptr;
    if (find == nullptr) {
        error = {QDir::toNativeSeparators(path_),
                 QStringLiteral("la liste des fichiers de la carte ne peut pas être lue : la "
                                "carte est sans doute protégée"),
                 true};
        return false;
    }
    bool whole = true;
    do {
        const std::string name = found.cFileName;
        if (IsBookkeeping(name)) {
            // In a do-while loop this jumps to the condition, so the search still moves on to the
            // next file.
            continue;
        }
        // StormLib makes up a name for a file it cannot name, and such a name is in neither set.
        // The comparison is exact, letter case included.
        if (names_.count(name) == 0 && known.count(name) == 0) {
            error = {QDir::toNativeSeparators(path_),
                     QStringLiteral("la liste des fichiers de la carte ne nomme pas tous ses "
                                    "fichiers : elle ne pourrait pas être recopiée en entier"),
                     true};
            whole = false;
            // Leaves by break, not return, so that the search handle is closed below.
            break;
        }
        std::optional<std::string> bytes = Read(found.cFileName, error);
        if (!bytes) {
            whole = false;
            break;
        }
        take(name, std::move(*bytes));
    } while (SFileFindNextFile(find, &found));
    SFileFindClose(find);
    return whole;
}

std::optional<std::map<std::string, QByteArray>>
CheckedArchive::Digests(const std::set<std::string>& known, FileError& error) const
{
    std::map<std::string, QByteArray> digests;
    if (!EachFile(known, error, [&digests](const std::string& name, std::string&& bytes) {
            digests.emplace(name, DigestOf(bytes));
        })) {
        // Digests gathered before the failure are dropped: a partial map could pass for a smaller
        // archive.
        return std::nullopt;
    }
    return digests;
}

// Public so that ReplaceArchivedFiles can digest the new bytes the same way and compare them with
// what the rewritten copy holds. The view spares a copy of the bytes.
QByteArray CheckedArchive::DigestOf(std::string_view bytes)
{
    return QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
        QCryptographicHash::Sha1);
}

} // namespace tintomat
