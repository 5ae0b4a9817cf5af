#include "cli_io.h"

#include "input_reader.h"
#include "platform/files/file_error.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace tintomat {

namespace {

void TellWriteError(int error)
{
    TellError(QStringLiteral("sortie standard : %1")
                  .arg(error == EBADF ? QStringLiteral("elle est fermée") : FrenchReason(error)));
}

} // namespace

std::optional<std::string> ReadInput(const QString& path, bool asTheMapHolds,
                                     CommandFailure& failure)
{
    // Kept in pieces, then joined once: a text that grew by doubling would take up to three
    // times its size while it moved.
    InputReader reader(path, asTheMapHolds);
    std::vector<std::string> pieces;
    std::size_t size = 0;
    for (;;) {
        const std::optional<std::string_view> piece = reader.Next(failure);
        if (!piece) {
            return std::nullopt;
        }
        if (piece->empty()) {
            break;
        }
        size += piece->size();
        pieces.emplace_back(*piece);
    }
    std::string text;
    text.reserve(size);
    for (std::string& piece : pieces) {
        text += piece;
        std::string().swap(piece);
    }
    return text;
}

bool WriteOut(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::ferror(stdout) == 0;
}

int WriteResult(std::string_view bytes)
{
    if (!WriteOut(bytes)) {
        TellWriteError(errno);
        std::clearerr(stdout); // told once
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

int FinishOutput(int status)
{
    if (status == kExitCannotWrite) {
        return status; // already told
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        TellWriteError(errno);
        return kExitCannotWrite;
    }
    return status;
}

void TellError(const QString& message)
{
    const QByteArray line = QStringLiteral("tintomat: %1\n").arg(message).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

} // namespace tintomat
