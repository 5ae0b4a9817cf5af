// The program as main() builds it, with one completed render: prints the page's path, then
// waits in its event loop, a modal message open when asked, until a signal ends it.
#include "platform/session/termination_signals.h"
#include "preview/preview_command.h"
#include "window/form1.h"
#include "window/program_end.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const tintomat::TerminationSignals termination;
    tintomat::EndLikeAClosedWindow(app, termination);
    tintomat::Form1 window;
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    const QByteArray path = window.Preview().PreviewPagePath().toLocal8Bit();
    QTimer::singleShot(0, &window, [path] {
        std::printf("%s\n", path.constData());
        std::fflush(stdout);
    });
    if (argc > 1 && std::strcmp(argv[1], "modal") == 0) {
        // The forum style's message, shown from inside the event loop.
        QTimer::singleShot(0, &window, [&window] {
            window.findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
        });
    }
    return app.exec();
}
