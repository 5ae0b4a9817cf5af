#include "cli_io.h"

#include "platform/files/file_error.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tintomat {

namespace {

bool ReadAll(int fd, std::string& bytes)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

std::optional<std::string> ReadInput(const QString& path, CommandFailure& failure)
{
    std::string bytes;
    if (path == QLatin1String("-")) {
        if (!ReadAll(STDIN_FILENO, bytes)) {
            failure = {kExitCannotRead,
                       QStringLiteral("lecture de l'entrée standard impossible : %1")
                           .arg(FrenchReason(errno))};
            return std::nullopt;
        }
        return bytes;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !ReadAll(fd, bytes)) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        const QString reason =
            error == ENOENT ? QStringLiteral("le fichier n'existe pas") : FrenchReason(error);
        failure = {kExitCannotRead, QStringLiteral("%1 : %2").arg(path, reason)};
        return std::nullopt;
    }
    ::close(fd);
    return bytes;
}

bool WriteOut(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

int WriteResult(std::string_view bytes)
{
    if (!WriteOut(bytes)) {
        TellError(QStringLiteral("écriture sur la sortie standard impossible"));
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

void TellError(const QString& message)
{
    const QByteArray line = QStringLiteral("tintomat: %1\n").arg(message).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

} // namespace tintomat
