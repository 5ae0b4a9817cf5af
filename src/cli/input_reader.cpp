/*
 * Hands out a file or standard input piece by piece, each read of up to 1 MiB passing through map_
 * into piece_. The first Next opens the input, and an empty piece marks the end. A returned view
 * lasts only until the following Next, which clears piece_.
 */
#include "input_reader.h"

#include "platform/files/file_error.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintomat {

namespace {

constexpr std::size_t kPiece = 1 << 20;

bool IsStandardInput(const QString& path)
{
    return path == QLatin1String("-");
}

} // namespace

InputReader::InputReader(QString path, bool asTheMapHolds)
    : path_(std::move(path)), map_(asTheMapHolds)
{
}

InputReader::~InputReader()
{
    // Standard input belongs to the process and is left open; the test also passes over a negative
    // descriptor from a failed open.
    if (fd_ > STDIN_FILENO) {
        ::close(fd_);
    }
}

CommandFailure InputReader::Failure(int error) const
{
    if (IsStandardInput(path_)) {
        const QString reason =
            error == EBADF ? QStringLiteral("elle est fermée") : FrenchReason(error);
        return {kExitCannotRead,
                QStringLiteral("lecture de l'entrée standard impossible : %1").arg(reason)};
    }
    QString reason = FrenchReason(error);
    if (error == ENOENT) {
        reason = QStringLiteral("le fichier n'existe pas");
    } else if (error == EISDIR) {
        reason = QStringLiteral("c'est un dossier, pas un fichier");
    }
    return {kExitCannotRead, QStringLiteral("%1 : %2").arg(path_, reason)};
}

bool InputReader::Open(CommandFailure& failure)
{
    if (IsStandardInput(path_)) {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    }
    struct stat status
    {
    };
    // fstat also detects a closed standard input, which gives EBADF and its own message in
    // Failure.
    if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
        failure = Failure(errno);
        return false;
    }
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (S_ISDIR(status.st_mode)) {
        failure = Failure(EISDIR);
        return false;
    }
    // Allocated last, because Next takes a non-null raw_ as the sign that the input is open.
    raw_ = std::make_unique<char[]>(kPiece);
    return true;
}

std::optional<std::string_view> InputReader::Next(CommandFailure& failure)
{
    if (!raw_ && !Open(failure)) {
        return std::nullopt;
    }
    piece_.clear();
    // map_ may take bytes and give none back yet. Returning then would look like the end, so
    // reading goes on.
    while (piece_.empty() && !ended_) {
        const ssize_t count = ::read(fd_, raw_.get(), kPiece);
        if (count < 0) {
            // A signal interrupted the read before any byte came; it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            failure = Failure(errno);
            return std::nullopt;
        }
        if (count == 0) {
            // Text that map_ still held comes out as a last piece; ended_ then makes the following
            // call return the empty one.
            map_.Finish(piece_);
            ended_ = true;
        } else {
            map_.Add(std::string_view(raw_.get(), static_cast<std::size_t>(count)), piece_);
        }
    }
    return std::string_view(piece_);
}

} // namespace tintomat
