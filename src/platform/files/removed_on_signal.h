#pragma once

#include <QByteArray>
#include <csignal>

namespace tintomat {

// While it lives, a signal that ends the program from outside (SIGTERM, SIGINT, SIGHUP,
// SIGQUIT) first deletes the named file (or the named folder and everything in it), then
// ends the program by that same signal, as it would have without it: a command stopped while it
// writes a file beside another leaves nothing behind. For a program without an event loop, or
// a window busy with one save; a few at a time. The previous handling
// comes back when the last one is destroyed.
class RemovedOnSignal
{
public:
    enum class Kind
    {
        File,
        // A folder the program made for itself (mkdtemp): whatever it holds goes with it.
        Folder
    };
    explicit RemovedOnSignal(const QByteArray& path, Kind kind = Kind::File);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

    // The file is in place and no longer to be deleted.
    void Release();

private:
    int slot_ = -1;
};

// While it lives, the signals RemovedOnSignal handles wait in this thread: a file created and
// then named for removal is never stopped between the two, which would leave it behind.
class StopSignalsHeld
{
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t saved_;
};

} // namespace tintomat
