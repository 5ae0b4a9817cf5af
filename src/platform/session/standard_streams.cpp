#include "standard_streams.h"

#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace tintomat {

void HoldClosedStandardStreams()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1) {
            continue;
        }
        // open gives the lowest free number: this one, as those below it are open.
        const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY));
        if (held >= 0 && held != fd) {
            ::close(held);
        }
    }
}

} // namespace tintomat
