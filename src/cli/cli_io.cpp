#include "cli_io.h"

#include "input_reader.h"
#include "platform/files/file_error.h"
#include "platform/files/write_all.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <utility>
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
        if (size > kMostWholeInput) {
            const QString name =
                path == QLatin1String("-") ? QStringLiteral("entrée standard") : path;
            failure = {kExitCannotRead,
                       QStringLiteral("%1 : le texte dépasse %2 Mio, le plus que cette commande "
                                      "lit en entier")
                           .arg(name)
                           .arg(kMostWholeInput >> 20)};
            return std::nullopt;
        }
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

namespace {

// Standard output, buffered here rather than by the C library: a descriptor that another
// program left non-blocking is waited on, not given up at its first refusal.
class StandardOutput
{
public:
    bool Write(std::string_view bytes)
    {
        if (failed_) {
            return false;
        }
        if (buffer_.size() + bytes.size() <= kBuffer) {
            buffer_ += bytes;
            return true;
        }
        return Flush() && (bytes.size() < kBuffer ? (buffer_ += bytes, true) : Put(bytes));
    }

    bool Flush()
    {
        if (failed_) {
            return false;
        }
        const bool put = Put(buffer_);
        buffer_.clear();
        return put;
    }

    // The error that stopped the output, once; 0 when none.
    int TakeError() { return std::exchange(error_, 0); }

private:
    static constexpr std::size_t kBuffer = 64 << 10;

    bool Put(std::string_view bytes)
    {
        if (!WriteAll(STDOUT_FILENO, bytes)) {
            failed_ = true;
            error_ = errno;
        }
        return !failed_;
    }

    std::string buffer_;
    bool failed_ = false;
    int error_ = 0;
};

// The program has one standard output, whatever writes to it.
StandardOutput& Output()
{
    static StandardOutput output;
    return output;
}

} // namespace

bool WriteOut(std::string_view bytes)
{
    return Output().Write(bytes);
}

int WriteResult(std::string_view bytes)
{
    if (!WriteOut(bytes)) {
        if (const int error = Output().TakeError(); error != 0) {
            TellWriteError(error); // told once
        }
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

int FinishOutput(int status)
{
    if (status == kExitCannotWrite) {
        return status; // already told
    }
    if (!Output().Flush()) {
        if (const int error = Output().TakeError(); error != 0) {
            TellWriteError(error);
        }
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
