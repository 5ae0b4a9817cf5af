#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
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
    return bytes >= (1 << 20) ? QStringLiteral("%1 Mio").arg(bytes >> 20)
                              : QStringLiteral("%1 Kio").arg(bytes >> 10);
}

} // namespace

FileContents ReadRegularFile(const QString& path, qint64 most)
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
    QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(status.st_size, most) + 1), '\0');
    qsizetype read = 0;
    while (read < bytes.size()) {
        const ssize_t count =
            ::read(file.Get(), bytes.data() + read, static_cast<std::size_t>(bytes.size() - read));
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
        if (read == bytes.size() && read <= most) {
            bytes.resize(std::min<qint64>(bytes.size() * 2, most + 1));
        }
    }
    if (read > most) {
        return FileError{shown, tooLong};
    }
    bytes.resize(read);
    return bytes;
}

} // namespace tintomat
