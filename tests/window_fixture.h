#pragma once

#include "pageview/html_view.h"
#include "preview/preview_command.h"
#include "scripted_dialogs.h"
#include "textbox/text_box.h"
#include "widgets/swatch.h"
#include "window/form1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace tintomat {

// Runs `answer` on the first popup menu that opens, from the event loop.
inline void WhenMenuOpens(std::function<void(QMenu*)> answer)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(menu);
        }
    });
    poll->start(0);
}

// Opens the widget's context menu from the keyboard and chooses the entries of `path`, each in
// the submenu that the one before it opens.
inline void ChooseFromContextMenu(QWidget* widget, const QStringList& path)
{
    qsizetype chosen = 0;
    std::function<void(QMenu*)> choose = [&](QMenu* menu) {
        const QString& entry = path[chosen];
        for (QAction* action : menu->actions()) {
            if (action->text() != entry) {
                continue;
            }
            ++chosen;
            menu->setActiveAction(action);
            if (chosen < path.size()) {
                // The submenu opens from the keyboard, as a user opens it.
                WhenMenuOpens([&](QMenu* submenu) {
                    if (submenu != menu) {
                        choose(submenu);
                    }
                });
                QTest::keyClick(menu, Qt::Key_Right);
            } else {
                QTest::keyClick(menu, Qt::Key_Return);
            }
            return;
        }
        menu->close();
    };
    WhenMenuOpens(choose);
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QVERIFY2(chosen == path.size(), qPrintable(path.join(u'/')));
}

inline void ChooseFromContextMenu(QWidget* widget, const QString& entry)
{
    ChooseFromContextMenu(widget, QStringList{entry});
}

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
