#include "removed_on_signal.h"

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tintomat {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// A signal handler can reach nothing but static storage: the name it deletes, set before the
// handlers are and cleared only once they are gone.
char removedPath[PATH_MAX + 1];
std::array<struct sigaction, kSignals.size()> previous;
std::array<bool, kSignals.size()> handled;

void OnSignal(int signalNumber)
{
    if (removedPath[0] != '\0') {
        ::unlink(removedPath);
    }
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const QByteArray& path)
{
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) > PATH_MAX) {
        return;
    }
    std::memcpy(removedPath, path.constData(), static_cast<std::size_t>(path.size()));
    removedPath[path.size()] = '\0';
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
    armed_ = true;
}

RemovedOnSignal::~RemovedOnSignal()
{
    Release();
}

void RemovedOnSignal::Release()
{
    if (!armed_) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (handled[i]) {
            ::sigaction(kSignals[i], &previous[i], nullptr);
        }
    }
    removedPath[0] = '\0';
    armed_ = false;
}

} // namespace tintomat
