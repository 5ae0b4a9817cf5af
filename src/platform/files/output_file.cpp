#include "output_file.h"

#include "files_log.h"
#include "followed_links.h"
#include "write_all.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tintomat {

namespace {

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

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The folder a file goes into, as the user can find it: "." says nothing.
QString FolderOf(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? folder : real;
}

} // namespace

OutputFile::OutputFile(const QString& path) : OutputFile(path, Options{}) {}

OutputFile::OutputFile(const QString& path, const Options& options)
    : path_(path), target_(path), privateFile_(options.privateFile), backup_(options.backup)
{
    if (privateFile_) {
        // mkostemp creates with O_CREAT | O_EXCL, which never follows a link; for this user only.
        CreateBeside();
        return;
    }
    OpenUsersFile(options);
}

void OutputFile::OpenUsersFile(const Options& options)
{
    const std::optional<QString> end =
        FollowLinks(path_, [](const QString& step) { return StreamNamed(step).has_value(); });
    if (!end) {
        Fail(errno);
        return;
    }
    target_ = *end;
    if (const std::optional<int> stream = StreamNamed(target_)) {
        OpenDirectly(::fcntl(*stream, F_DUPFD_CLOEXEC, 3));
        return;
    }
    struct stat status
    {
    };
    if (::stat(Native(target_).constData(), &status) != 0) {
        if (errno != ENOENT) {
            Fail(errno);
            return;
        }
    } else if (S_ISDIR(status.st_mode)) {
        Fail(EISDIR);
        return;
    } else if (!S_ISREG(status.st_mode)) {
        OpenDirectly(::open(Native(target_).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        return;
    } else {
        replaced_ = status;
    }
    // Read-only is what its permissions say, even to a user who could write it anyway.
    if (replaced_ && options.refuseReadOnly &&
        ((replaced_->st_mode & 0222) == 0 ||
         (::access(Native(target_).constData(), W_OK) != 0 && errno == EACCES))) {
        error_ = FileError{Shown(path_), QStringLiteral("le fichier est en lecture seule")};
        return;
    }
    if (options.heldLock != nullptr) {
        if (!options.heldLock->Holds(target_)) {
            error_ = FileError{Shown(path_), QStringLiteral("un autre programme l'a remplacé "
                                                            "pendant son enregistrement")};
            return;
        }
    } else if (options.lock) {
        FileError busy;
        std::optional<FileLock> taken = FileLock::Take(target_, busy);
        if (!taken) {
            busy.path = Shown(path_);
            error_ = busy;
            return;
        }
        lock_ = std::move(taken);
        // The writer waited for may have put a file of other permissions in place.
        if (replaced_ && ::stat(Native(target_).constData(), &status) == 0 &&
            S_ISREG(status.st_mode)) {
            replaced_ = status;
        }
    }
    CreateBeside();
    if (fd_ >= 0 && replaced_) {
        // Only a privileged user may give a file away; anyone else keeps it as theirs. Done
        // before the mode, as a change of owner clears the set-user bits.
        [[maybe_unused]] const int given = ::fchown(fd_, replaced_->st_uid, replaced_->st_gid);
    }
    if (fd_ >= 0 && ::fchmod(fd_, (replaced_ ? replaced_->st_mode : NewFileMode()) & 07777) != 0) {
        Fail(errno);
    }
}

OutputFile OutputFile::Refused(FileError error)
{
    OutputFile refused;
    refused.error_ = std::move(error);
    return refused;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), fd_(std::exchange(other.fd_, -1)),
      direct_(other.direct_), privateFile_(other.privateFile_), backup_(other.backup_),
      replaced_(other.replaced_), lock_(std::move(other.lock_)),
      removedOnSignal_(std::move(other.removedOnSignal_)), error_(std::move(other.error_))
{
    other.lock_.reset();
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
    }
}

void OutputFile::Fail(int errorNumber)
{
    if (!error_) {
        error_ = MakeFileError(Shown(path_), errorNumber);
    }
}

void OutputFile::OpenDirectly(int descriptor)
{
    qCDebug(filesLog) << path_ << "is no regular file: written into as it stands";
    if (descriptor < 0) {
        Fail(errno);
        return;
    }
    fd_ = descriptor;
    direct_ = true;
}

void OutputFile::CreateBeside()
{
    temporary_ = Native(target_ + QStringLiteral(".XXXXXX"));
    const StopSignalsHeld held;
    // Created exclusively, so never a file that stood there before, nor the end of a link.
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int failure = errno;
        error_ = MakeFileError(Shown(FolderOf(target_)), failure);
        temporary_.clear();
        return;
    }
    if (!privateFile_) {
        removedOnSignal_ = std::make_unique<RemovedOnSignal>(temporary_);
    }
}

void OutputFile::Append(QByteArrayView bytes)
{
    if (error_ || fd_ < 0) {
        return;
    }
    if (!WriteAll(fd_, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())))) {
        const int failure = errno;
        qCDebug(filesLog) << "writing" << (direct_ ? Native(path_) : temporary_)
                          << "failed:" << qt_error_string(failure);
        Fail(failure);
    }
}

void OutputFile::AppendCopyOf(const QString& source)
{
    if (error_ || fd_ < 0) {
        return;
    }
    const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) {
        error_ = MakeFileError(Shown(source), errno);
        return;
    }
    if (!CopyAll(in, fd_)) {
        Fail(errno);
    }
    ::close(in);
}

std::optional<FileError> OutputFile::Flush()
{
    // A user's file reaches the disk before its name does: a crash just after the rename
    // leaves the new bytes or the old, never an empty file. The preview page is thrown away.
    if (!privateFile_ && ::fsync(fd_) != 0 && errno != EINVAL) {
        return MakeFileError(Shown(path_), errno);
    }
    return std::nullopt;
}

std::optional<FileError> OutputFile::MakeBackup()
{
    const QString backup = target_ + QStringLiteral(".bak");
    QByteArray underWay = Native(backup + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(underWay.data(), O_CLOEXEC);
    if (fd < 0) {
        return MakeFileError(Shown(FolderOf(backup)), errno);
    }
    RemovedOnSignal removed(underWay);
    const auto fail = [&](int failure) {
        ::unlink(underWay.constData());
        return std::optional<FileError>(MakeFileError(Shown(backup), failure));
    };
    // A hard link to the bytes being replaced costs nothing; the name it takes is the one
    // just made, so no other file is ever replaced by it. Where links are not to be had
    // (another file system, too many links), a copy of the bytes.
    const QByteArray original = Native(target_);
    ::close(fd);
    ::unlink(underWay.constData());
    if (::link(original.constData(), underWay.constData()) != 0) {
        const int out = ::open(underWay.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            return MakeFileError(Shown(FolderOf(backup)), errno);
        }
        const int in = ::open(original.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        bool copied = in >= 0 && CopyAll(in, out) &&
                      ::fchmod(out, replaced_->st_mode & 07777) == 0 && ::fsync(out) == 0;
        int failure = errno;
        if (in >= 0) {
            ::close(in);
        }
        if (::close(out) != 0 && copied) {
            copied = false;
            failure = errno;
        }
        if (!copied) {
            return fail(failure);
        }
    }
    if (::rename(underWay.constData(), Native(backup).constData()) != 0) {
        return fail(errno);
    }
    removed.Release();
    return std::nullopt;
}

std::optional<FileError> OutputFile::Finish(struct stat* written)
{
    if (error_) {
        return error_;
    }
    if (direct_) {
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 && errno != EINTR) {
            return MakeFileError(Shown(path_), errno);
        }
        return std::nullopt;
    }
    if (fd_ < 0) {
        return MakeFileError(Shown(path_), EBADF);
    }
    struct stat status
    {
    };
    std::optional<FileError> failed = Flush();
    if (!failed && ::fstat(fd_, &status) != 0) {
        failed = MakeFileError(Shown(path_), errno);
    }
    if (::close(std::exchange(fd_, -1)) != 0 && !failed) {
        failed = MakeFileError(Shown(path_), errno);
    }
    if (!failed && backup_ && replaced_) {
        failed = MakeBackup();
    }
    if (!failed && ::rename(temporary_.constData(), Native(target_).constData()) != 0) {
        failed = MakeFileError(Shown(path_), errno);
    }
    if (failed) {
        qCDebug(filesLog) << "the file could not be put in place of" << target_ << "from"
                          << temporary_ << ":" << failed->reason;
        error_ = failed;
        return failed;
    }
    // The file now stands under its name: nothing is to be deleted any more.
    temporary_.clear();
    removedOnSignal_.reset();
    lock_.reset();
    if (written != nullptr) {
        *written = status;
    }
    return std::nullopt;
}

} // namespace tintomat
