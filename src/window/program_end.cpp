#include "program_end.h"

#include "platform/session/termination_signals.h"

#include <QApplication>
#include <QSessionManager>

namespace tintomat {

namespace {

void CloseEverything()
{
    // Closes the modal dialogs too, which would otherwise hold the event loop.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace

void EndLikeAClosedWindow(QApplication& app, const TerminationSignals& termination)
{
    QObject::connect(&termination, &TerminationSignals::received, &app, &CloseEverything);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, &CloseEverything);
}

} // namespace tintomat
