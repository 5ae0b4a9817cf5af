/*
 * Decides from what stands under a name how output reaches it, then takes the bytes. The
 * constructor follows symbolic links one at a time until it has one of three things: a draft
 * beside the target, a descriptor to write into directly, or an error. Append and Finish act on
 * that outcome, so a failure at opening comes out only at Finish, which is called once, after the
 * last Append. Without Finish a draft is deleted, while bytes written directly stay.
 */
#include "output_file.h"

#include "files_log.h"
#include "write_all.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintomat {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

// The standard stream a name stands for, such as /dev/stdout or /dev/fd/1: written into
// through the descriptor the program already holds, at its place, whatever it is.
std::optional<int> StreamNamed(const QString& path)
{
    // On Linux /dev/stdout is a link to /proc/self/fd/1. Followed further, it would lead to the
    // file behind the stream, which would then be replaced instead of written at its current
    // place.
    if (path == QLatin1String("/dev/stdout")) {
        return 1;
    }
    if (path == QLatin1String("/dev/stderr")) {
        return 2;
    }
    const QRegularExpression descriptor(
        QStringLiteral("^/(?:dev|proc/self|proc/thread-self)/fd/([0-9]{1,9})$"));
    const QRegularExpressionMatch match = descriptor.match(path);
    if (match.hasMatch()) {
        return match.captured(1).toInt();
    }
    return std::nullopt;
}

// The permissions a new file gets from the user's mask, read without changing it for long.
mode_t NewFileMode()
{
    // The mask can be read only by setting it; 077 in the meantime keeps files made by other
    // threads private.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    // A mask of 022 gives 0644.
    return 0666 & ~mask;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Where a symbolic link points, as a path from where the link stands.
std::optional<QString> LinkEnd(const QString& link)
{
    char end[PATH_MAX];
    const ssize_t length = ::readlink(Native(link).constData(), end, sizeof end);
    if (length < 0) {
        return std::nullopt;
    }
    // readlink cuts a long path without an error, so a full buffer counts as cut.
    if (static_cast<std::size_t>(length) == sizeof end) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    const QString named = QFile::decodeName(QByteArray(end, length));
    return named.startsWith(u'/') ? named : QFileInfo(link).path() + u'/' + named;
}

} // namespace

OutputFile::OutputFile(const QString& path) : path_(path)
{
    QString target = path;
    for (int links = 0;; ++links) {
        // Asked again after each link, so that a link to /dev/stdout is caught too.
        if (const std::optional<int> stream = StreamNamed(target)) {
            // The duplicate, numbered 3 or above, shares the stream's position and can be closed
            // without closing the program's own stream. A stream that is not open gives -1, which
            // OpenDirectly turns into an error.
            OpenDirectly(path, ::fcntl(*stream, F_DUPFD_CLOEXEC, 3));
            return;
        }
        struct stat status
        {
        };
        if (::lstat(Native(target).constData(), &status) != 0) {
            if (errno != ENOENT) {
                error_ = MakeFileError(QDir::toNativeSeparators(path), errno);
                return;
            }
            draft_.emplace(PageDraft::Beside(target));
            draft_->TakeMode(NewFileMode());
            return;
        }
        if (S_ISLNK(status.st_mode)) {
            // Forty links have been followed by now: a forty-first, or a loop, ends here.
            if (links == kMostLinks) {
                error_ = MakeFileError(QDir::toNativeSeparators(path), ELOOP);
                return;
            }
            const std::optional<QString> end = LinkEnd(target);
            if (!end) {
                error_ = MakeFileError(QDir::toNativeSeparators(path), errno);
                return;
            }
            target = *end;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            error_ = MakeFileError(QDir::toNativeSeparators(path), EISDIR);
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            OpenDirectly(path, ::open(Native(target).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
            return;
        }
        draft_.emplace(PageDraft::Beside(target));
        draft_->TakeOwnerAndMode(status.st_uid, status.st_gid, status.st_mode);
        return;
    }
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void OutputFile::OpenDirectly(const QString& path, int descriptor)
{
    qCDebug(filesLog) << path << "is no regular file: written into as it stands";
    if (descriptor < 0) {
        error_ = MakeFileError(QDir::toNativeSeparators(path), errno);
        return;
    }
    fd_ = descriptor;
}

void OutputFile::Append(QByteArrayView bytes)
{
    if (error_) {
        return;
    }
    if (draft_) {
        draft_->Append(bytes);
        return;
    }
    if (!WriteAll(fd_, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())))) {
        error_ = MakeFileError(QDir::toNativeSeparators(path_), errno);
    }
}

std::optional<FileError> OutputFile::Finish()
{
    if (error_) {
        return error_;
    }
    if (draft_) {
        return draft_->Commit();
    }
    // Once closed, the number may be given to another file, so the destructor must not close it
    // again. Linux frees the descriptor even when close reports EINTR, which is therefore no
    // failure.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        return MakeFileError(QDir::toNativeSeparators(path_), errno);
    }
    return std::nullopt;
}

QByteArray OutputFile::TemporaryName() const
{
    return draft_ ? draft_->TemporaryName() : QByteArray();
}

} // namespace tintomat
