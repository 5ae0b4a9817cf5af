#pragma once

#include "pageview/html_view.h"
#include "preview/preview_command.h"
#include "scripted_dialogs.h"
#include "textbox/text_box.h"
#include "widgets/swatch.h"
#include "window/form1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace tintomat {

// The real window with scripted dialogs, shown and active, and its controls found by the
// object names of the window's design.
class WindowFixture
{
public:
    // Fails the test (and returns false) when the window does not become active.
    bool Open(std::unique_ptr<ModalDialogs> answers = nullptr)
    {
        if (!answers) {
            auto scripted = std::make_unique<ScriptedDialogs>();
            dialogs = scripted.get();
            answers = std::move(scripted);
        } else {
            dialogs = nullptr;
        }
        window.reset();
        window = std::make_unique<Form1>(std::move(answers));
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    void Close() { window.reset(); }

    template <typename T> T* Find(const char* name) const
    {
        auto* widget = window->findChild<T*>(QString::fromLatin1(name));
        if (!widget) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QString Text(const char* name) const
    {
        if (auto* box = window->findChild<MultiLineTextBox*>(QString::fromLatin1(name))) {
            return box->Text();
        }
        return Find<TextBox>(name)->Text();
    }
    // Clicks a control as the user does, in its middle.
    void Click(const char* name) const { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

    std::unique_ptr<Form1> window;
    ScriptedDialogs* dialogs = nullptr;
};

} // namespace tintomat
