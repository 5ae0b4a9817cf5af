#pragma once

#include <QString>
#include <QWidget>

namespace tintomat {

// A tool window of the main window: Escape closes it. It opens the first time beside the main
// window, where the screen has room, then comes back at the size and place it had when it was
// last closed, kept under `geometryKey` in the program's settings. A window of its own on the
// desktop: the main window can be raised over it, and it ends with the main window.
class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    ToolWindow(QWidget* mainWindow, QString geometryKey);
    ~ToolWindow() override;

protected:
    // The size it opens at the first time, before any is remembered.
    void RestoreGeometry(QSize firstSize);
    // Shows it (beside the main window the first time), raised and active.
    void Present();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KeepGeometry();
    void PlaceBesideMainWindow();
    // Where it was remembered, moved whole onto the screen.
    void KeepOnScreen();

    QWidget* mainWindow_;
    QString geometryKey_;
    bool placed_ = false; // where it stands was remembered, or chosen beside the main window
};

} // namespace tintomat
