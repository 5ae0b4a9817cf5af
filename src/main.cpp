/*
 * Runs the command line or opens the window, as the arguments decide, and returns the exit code of
 * the one that ran.
 */
#include "cli/command_line.h"
#include "platform/session/french_translations.h"
#include "platform/session/standard_streams.h"
#include "platform/session/termination_signals.h"
#include "window/form1.h"
#include "window/program_end.h"
#include "window/window_start.h"

int main(int argc, char** argv)
{
    tintomat::HoldClosedStandardStreams();
    if (!tintomat::ArgumentsForTheWindow(argc, argv)) {
        return tintomat::RunCommandLine(argc, argv);
    }
    // Taken before the application takes Qt's options out of the arguments.
    const std::optional<QString> map = tintomat::MapForTheWindow(argc, argv);
    const auto app = tintomat::StartWindowApplication(argc, argv);
    tintomat::UseQtFrenchTranslations(*app);
    const tintomat::TerminationSignals termination;
    tintomat::EndLikeAClosedWindow(*app, termination);
    // Declared after app and termination, so it is destroyed before them: a widget must not
    // outlive its application.
    tintomat::Form1 window;
    window.show();
    if (map) {
        window.OpenMap(*map);
    }
    return app->exec();
}
