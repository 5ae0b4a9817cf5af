#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tintomat {

namespace {

// Closes the file however the reading ends.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

QString SizeInWords(qint64 bytes)
{
    // Rounds down: 1048575 bytes read as 1023 Kio, 1048576 as 1 Mio.
    return bytes >= (1 << 20) ? QStringLiteral("%1 Mio").arg(bytes >> 20)
                              : QStringLiteral("%1 Kio").arg(bytes >> 10);
}

// The file's bytes into `bytes`, a QByteArray or a std::string: the caller's own kind, so that
// a big file is never held twice to be converted.
template <typename Bytes>
std::optional<FileError> ReadInto(const QString& path, qint64 most, Bytes& bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    // Opened without waiting: opening a pipe that has no writer would block until one comes.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status
    {
    };
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        return MakeFileError(shown, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return FileError{shown, QStringLiteral("c'est un dossier, pas un fichier")};
    }
    if (!S_ISREG(status.st_mode)) {
        return FileError{shown, QStringLiteral("ce n'est pas un fichier ordinaire mais un "
                                               "périphérique, un tube ou une prise")};
    }
    const QString tooLong =
        QStringLiteral("le fichier dépasse %1, la taille la plus grande lue ici")
            .arg(SizeInWords(most));
    if (status.st_size > most) {
        return FileError{shown, tooLong};
    }
    // The file may grow while it is read: one byte more than allowed tells.
    bytes.resize(static_cast<std::size_t>(std::min<qint64>(status.st_size, most) + 1));
    qint64 read = 0;
    while (read < static_cast<qint64>(bytes.size())) {
        const ssize_t count =
            ::read(file.Get(), bytes.data() + read,
                   static_cast<std::size_t>(static_cast<qint64>(bytes.size()) - read));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return MakeFileError(shown, errno);
        }
        if (count == 0) {
            break;
        }
        read += count;
        if (read == static_cast<qint64>(bytes.size()) && read <= most) {
            bytes.resize(static_cast<std::size_t>(
                std::min<qint64>(static_cast<qint64>(bytes.size()) * 2, most + 1)));
        }
    }
    if (read > most) {
        return FileError{shown, tooLong};
    }
    bytes.resize(static_cast<std::size_t>(read));
    return std::nullopt;
}

} // namespace

FileContents ReadRegularFile(const QString& path, qint64 most)
{
    QByteArray bytes;
    if (std::optional<FileError> error = ReadInto(path, most, bytes)) {
        return std::move(*error);
    }
    return bytes;
}

Given<std::string, FileError> ReadRegularFileBytes(const QString& path, qint64 most)
{
    std::string bytes;
    if (std::optional<FileError> error = ReadInto(path, most, bytes)) {
        return std::move(*error);
    }
    return bytes;
}

} // namespace tintomat
