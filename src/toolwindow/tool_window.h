#pragma once

#include <QString>
#include <QWidget>

namespace tintomat {

// A tool window of the main window: Escape closes it, and it comes back at the size and place
// it had when it was last closed, kept under `geometryKey` in the program's settings.
class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    ToolWindow(QWidget* mainWindow, QString geometryKey);
    ~ToolWindow() override;

protected:
    // The size it opens at the first time, before any is remembered.
    void RestoreGeometry(QSize firstSize);
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KeepGeometry();

    QString geometryKey_;
};

} // namespace tintomat
