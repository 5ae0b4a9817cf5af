#include "tool_window.h"

#include "platform/session/program_settings.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace tintomat {

ToolWindow::ToolWindow(QWidget* mainWindow, QString geometryKey)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), geometryKey_(std::move(geometryKey))
{
    // The program ends when the main window closes, whatever tool window is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

ToolWindow::~ToolWindow()
{
    // Open when the program ends: it comes back as it stood.
    if (isVisible()) {
        KeepGeometry();
    }
}

void ToolWindow::RestoreGeometry(QSize firstSize)
{
    resize(firstSize);
    placed_ = restoreGeometry(ProgramSettings().value(geometryKey_).toByteArray());
    if (placed_) {
        KeepOnScreen();
    }
}

void ToolWindow::KeepOnScreen()
{
    // Left on a larger screen than this one, or beyond one since unplugged: moved, and made
    // smaller if need be, to be whole in sight, where the user left it as near as can be.
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (screen == nullptr && mainWindow_ != nullptr) {
        screen = mainWindow_->screen();
    }
    if (screen == nullptr) {
        return;
    }
    // Its own frame is not known before it is shown: taken as thick as the main window's.
    QMargins frame;
    if (mainWindow_ != nullptr) {
        const QRect outside = mainWindow_->frameGeometry();
        const QRect inside = mainWindow_->geometry();
        frame = QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    }
    const QRect room = screen->availableGeometry() - frame;
    QRect place = geometry();
    if (room.contains(place)) {
        return;
    }
    place.setSize(place.size().boundedTo(room.size()));
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height() + 1));
    setGeometry(place);
}

void ToolWindow::Present()
{
    if (!isVisible() && !placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    // Not the main window's transient: window managers keep a transient above its owner, and
    // the text the main window holds would stay out of reach under it. Cleared before the
    // window is shown, as the window system reads it then.
    winId();
    if (QWindow* handle = windowHandle()) {
        handle->setTransientParent(nullptr);
    }
    show();
    raise();
    activateWindow();
}

void ToolWindow::PlaceBesideMainWindow()
{
    if (mainWindow_ == nullptr || !mainWindow_->isVisible()) {
        return;
    }
    const QScreen* screen = mainWindow_->screen();
    if (screen == nullptr) {
        return;
    }
    // Its own frame is not known before it is shown: taken as thick as the main window's.
    const QRect mainFrame = mainWindow_->frameGeometry();
    const QRect mainInside = mainWindow_->geometry();
    const QSize frame(mainFrame.width() - mainInside.width(),
                      mainFrame.height() - mainInside.height());
    std::vector<QRect> others;
    for (const ToolWindow* other : mainWindow_->findChildren<ToolWindow*>()) {
        if (other != this && other->isVisible()) {
            others.push_back(other->frameGeometry());
        }
    }
    const QRect place = PlaceBeside(mainFrame, size() + frame, minimumSizeHint() + frame,
                                    screen->availableGeometry(), others);
    resize(place.size() - frame);
    move(place.topLeft());
}

void ToolWindow::KeepGeometry()
{
    ProgramSettings().setValue(geometryKey_, saveGeometry());
}

void ToolWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    KeepGeometry();
    QWidget::closeEvent(event);
}

} // namespace tintomat
