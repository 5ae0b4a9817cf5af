#include "window_start.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tintomat {

namespace {

void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs("tintomat: aucun affichage trouvé, la fenêtre ne peut pas s'ouvrir "
                   "(DISPLAY ou WAYLAND_DISPLAY doit désigner un écran ouvert).\n"
                   "tintomat: les commandes travaillent sans affichage ; "
                   "« tintomat --help » les décrit.\n",
                   stderr);
        std::_Exit(kExitNoDisplay);
    }
    // The platform's own complaints about the display lead to the message above.
    if (std::string_view(context.category ? context.category : "").starts_with("qt.qpa")) {
        return;
    }
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

} // namespace

std::unique_ptr<QApplication> StartWindowApplication(int& argc, char** argv)
{
    qInstallMessageHandler(WhileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(nullptr);
    // The desktop matches the window with its launcher by this name (on X11 by its class,
    // "tintomat", as the entry's StartupWMClass says).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tintomat"));
    return app;
}

} // namespace tintomat
