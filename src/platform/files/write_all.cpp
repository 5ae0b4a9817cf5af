/*
 * CopyAll reads pieces of up to 64 KiB and passes each to WriteAll, which returns once the piece
 * is written or a call fails.
 */
#include "write_all.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace tintomat {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            // If 4 of 10 bytes were taken, the next turn offers the last 6.
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        pollfd ready{fd, POLLOUT, 0};
        // An interrupted wait goes back to write, which finds out whether there is room.
        if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace tintomat

namespace tintomat {

bool CopyAll(int in, int out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Zero is the end of the input; a negative count is a failure.
            return count == 0;
        }
        if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(count)))) {
            return false;
        }
    }
}

} // namespace tintomat
