#include "cli/command_line.h"
#include "platform/session/french_translations.h"
#include "platform/session/termination_signals.h"
#include "window/form1.h"
#include "window/program_end.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (argc > 1) {
        return tintomat::RunCommandLine(argc, argv);
    }
    QApplication app(argc, argv);
    tintomat::UseQtFrenchTranslations(app);
    const tintomat::TerminationSignals termination;
    tintomat::EndLikeAClosedWindow(app, termination);
    tintomat::Form1 window;
    window.show();
    return app.exec();
}
