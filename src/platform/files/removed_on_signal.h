#pragma once

#include <QByteArray>

namespace tintomat {

// While it lives, a signal that ends the program from outside (SIGTERM, SIGINT, SIGHUP,
// SIGQUIT) first deletes the named file, then ends the program by that same signal, as it would
// have without it: a command stopped while it writes a file beside another leaves nothing
// behind. For a program without an event loop; one at a time. The previous handling comes back
// when it is destroyed.
class RemovedOnSignal
{
public:
    explicit RemovedOnSignal(const QByteArray& path);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // The file is in place and no longer to be deleted.
    void Release();

private:
    bool armed_ = false;
};

} // namespace tintomat
