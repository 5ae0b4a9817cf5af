#include "removed_on_signal.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tintomat {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// A save has at most its new file, its backup under way, and a working folder with two files
// in it: room for twice that.
constexpr std::size_t kSlots = 8;

// A signal handler can reach nothing but static storage: the names it deletes, each set while
// the signals are blocked and cleared the same way.
struct Slot
{
    char path[PATH_MAX + 1];
    bool folder;
};
std::array<Slot, kSlots> pending;
std::size_t armed = 0;
// Two threads may each save a file; the handler itself never takes it.
std::mutex taking;
std::array<struct sigaction, kSignals.size()> previous;
std::array<bool, kSignals.size()> handled;

// Deletes what a working folder holds: the library that works there may have made files of its
// own (a compacted copy under way) that nobody named. Only calls a handler may make: the entries
// are read with the system call itself, not through readdir's allocations.
void EmptyFolder(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    alignas(8) char entries[4096];
    for (long got; (got = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
                ::unlinkat(folder, name, 0);
            }
        }
    }
    ::close(folder);
}

void OnSignal(int signalNumber)
{
    // The files first, then the folders they were in.
    for (const bool folders : {false, true}) {
        for (const Slot& slot : pending) {
            if (slot.path[0] == '\0' || slot.folder != folders) {
                continue;
            }
            if (folders) {
                EmptyFolder(slot.path);
                ::rmdir(slot.path);
            } else {
                ::unlink(slot.path);
            }
        }
    }
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void InstallHandlers()
{
    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    sigfillset(&action.sa_mask); // one handler at a time
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        // A signal the program was told to ignore (nohup) stays ignored.
        ::sigaction(kSignals[i], nullptr, &previous[i]);
        handled[i] = previous[i].sa_handler != SIG_IGN;
        if (handled[i]) {
            ::sigaction(kSignals[i], &action, nullptr);
        }
    }
}

void RestoreHandlers()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (handled[i]) {
            ::sigaction(kSignals[i], &previous[i], nullptr);
        }
    }
}

} // namespace

StopSignalsHeld::StopSignalsHeld()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signalNumber : kSignals) {
        sigaddset(&blocked, signalNumber);
    }
    ::pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
}

StopSignalsHeld::~StopSignalsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

RemovedOnSignal::RemovedOnSignal(const QByteArray& path, Kind kind)
{
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) > PATH_MAX) {
        return;
    }
    const std::lock_guard<std::mutex> one(taking);
    const StopSignalsHeld held;
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (pending[i].path[0] != '\0') {
            continue;
        }
        std::memcpy(pending[i].path, path.constData(), static_cast<std::size_t>(path.size()));
        pending[i].path[path.size()] = '\0';
        pending[i].folder = kind == Kind::Folder;
        slot_ = static_cast<int>(i);
        if (armed++ == 0) {
            InstallHandlers();
        }
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    Release();
}

void RemovedOnSignal::Release()
{
    if (slot_ < 0) {
        return;
    }
    const std::lock_guard<std::mutex> one(taking);
    const StopSignalsHeld held;
    pending[static_cast<std::size_t>(slot_)].path[0] = '\0';
    slot_ = -1;
    if (--armed == 0) {
        RestoreHandlers();
    }
}

} // namespace tintomat
