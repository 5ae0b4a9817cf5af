#pragma once

#include "toolwindow/tool_window.h"

class QLineEdit;
class QListWidget;

namespace tintomat {

// "Aide de Tintomat" (F1): what each of the program's tools is for and how to reach it, one
// entry each, narrowed by a search; a list a screen reader reads entry by entry.
class HelpWindow : public ToolWindow
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* mainWindow);
    ~HelpWindow() override;

    void Open();
    QListWidget* Entries() const { return entries_; }

private:
    void Search(const QString& words);

    QLineEdit* search_;
    QListWidget* entries_;
};

} // namespace tintomat
