#pragma once

#include <QObject>

class QSocketNotifier;

namespace tintomat {

// Turns the signals that end a program from outside (SIGTERM from a kill or a logout, SIGINT
// from Ctrl+C, SIGHUP from a closed terminal, SIGQUIT) into a Qt signal delivered by the event
// loop, so that the program ends the way a closed window does and cleans up after itself.
// The handler only writes the signal's number into a socket pair the event loop watches: nothing
// else is safe inside a signal handler. One instance at a time; it restores the default
// handling when destroyed.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void Drain();

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tintomat
