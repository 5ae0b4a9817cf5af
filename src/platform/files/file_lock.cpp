#include "file_lock.h"

#include "files_log.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tintomat {

namespace {

// Long enough for another run's save of a big map to end, short enough for a user waiting.
constexpr auto kPatience = std::chrono::seconds(3);
constexpr auto kPollEvery = std::chrono::milliseconds(20);

bool SameFile(int fd, const QString& path)
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    return ::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

std::optional<FileLock> FileLock::Take(const QString& path, FileError& error)
{
    const QByteArray native = QFile::encodeName(path);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        // Opened without waiting on a pipe; the caller has refused anything but a regular file.
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT) {
                return FileLock(-1);
            }
            error = MakeFileError(QDir::toNativeSeparators(path), errno);
            return std::nullopt;
        }
        FileLock lock(fd);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                // A file system without locks: nothing to wait for.
                qCDebug(filesLog) << "no lock on" << path << ":" << qt_error_string(errno);
                return lock;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                error = {QDir::toNativeSeparators(path),
                         QStringLiteral("un autre programme est en train de l'enregistrer ; "
                                        "réessayez quand il aura fini")};
                return std::nullopt;
            }
            std::this_thread::sleep_for(kPollEvery);
        }
        // The writer waited for has put a new file under the name: that one is locked now.
        if (lock.Holds(path)) {
            return lock;
        }
    }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool FileLock::Holds(const QString& path) const
{
    return fd_ < 0 ? !QFile::exists(path) : SameFile(fd_, path);
}

} // namespace tintomat
