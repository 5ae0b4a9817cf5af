#include "termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tintomat {

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// A signal handler can reach nothing but static storage: the one writing end of the pair.
volatile sig_atomic_t writeEnd = -1;

void OnSignal(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pair already holds a request to end: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

void SetHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) {
        // Without the pair the signals keep their default effect.
        sockets_[0] = sockets_[1] = -1;
        return;
    }
    writeEnd = sockets_[1];
    notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    for (const int signalNumber : kSignals) {
        SetHandler(signalNumber, OnSignal);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (sockets_[0] < 0) {
        return;
    }
    for (const int signalNumber : kSignals) {
        SetHandler(signalNumber, SIG_DFL);
    }
    writeEnd = -1;
    delete notifier_;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::Drain()
{
    unsigned char bytes[16];
    for (ssize_t count; (count = ::read(sockets_[0], bytes, sizeof bytes)) > 0;) {
        for (ssize_t i = 0; i < count; ++i) {
            emit received(bytes[i]);
        }
    }
}

} // namespace tintomat
