/*
 * Keeps a window's geometry in the program's settings: written at each close and when the window
 * is destroyed while still visible, read back only when RestoreGeometry is called.
 */
#include "tool_window.h"

#include "platform/session/program_settings.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace tintomat {

ToolWindow::ToolWindow(QWidget* mainWindow, QString geometryKey)
    : QWidget(mainWindow, Qt::Tool), geometryKey_(std::move(geometryKey))
{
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
    // Must come first: with nothing stored, restoreGeometry gets an empty array and changes
    // nothing, so this size stands.
    resize(firstSize);
    restoreGeometry(ProgramSettings().value(geometryKey_).toByteArray());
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
