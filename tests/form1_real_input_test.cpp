// The window with Qt's own dialogs and menus, driven the way a user drives them: the real
// message box, color dialog and context menus are found as they open and answered.
#include "platform/session/french_translations.h"
#include "textbox/line_ends.h"
#include "window_fixture.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace tintomat;

namespace {

// Calls `answer` with the first modal dialog or pop-up menu that opens from now on, once.
void WhenOpened(std::function<void(QWidget*)> answer)
{
    // The timer belongs to qApp, not to the calling test, and runs from the event loop. It
    // therefore still fires while a dialog or menu opened later holds the test inside its own
    // loop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        // The pop-up is looked for first, so a menu open above a modal dialog is the one answered.
        QWidget* opened = QApplication::activePopupWidget();
        if (opened == nullptr) {
            opened = QApplication::activeModalWidget();
        }
        if (opened != nullptr && opened->isVisible()) {
            // Stopped before answering, because the answer may turn the event loop again and a
            // running timer would call it a second time. The timer goes through deleteLater since
            // its own slot, which holds `answer`, is still executing.
            poll->stop();
            poll->deleteLater();
            answer(opened);
        }
    });
    poll->start(0);
}

// The texts as the user reads them: what follows the tab is the shortcut, and & marks the access
// key. "&Copier\tCtrl+C" gives "Copier".
QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
        }
    }
    return texts;
}

void OpenContextMenu(QWidget* widget)
{
    const QPoint at = widget->rect().center();
    // Sent as the menu key would send it, aimed at the middle of the widget. sendEvent delivers at
    // once, so a menu that waits for its answer has been answered when this returns.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

} // namespace

class Form1RealInputTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { UseQtFrenchTranslations(*qApp); }
    void init() { QVERIFY(Open(std::make_unique<QtModalDialogs>())); }
    void cleanup() { Close(); }

    void forumMessageInTheRealMessageBox()
    {
        QString text;
        QString title;
        QStringList buttons;
        // Set up before the click, which comes back once the box is closed. The answer fills the
        // locals by reference, and the comparisons below read them after that.
        WhenOpened([&](QWidget* opened) {
            auto* box = qobject_cast<QMessageBox*>(opened);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            // Pressing the button closes the box and lets the click below return.
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        });
        Click("Option2");
        QCOMPARE(text, QString(16, u' ') +
                           QStringLiteral("Le programme ne converti pas les codes couleurs, les "
                                          "forums s'en chargent très bien !\nNote : Vous pouvez "
                                          "faire Bouton droit / Afficher la source sur la zone "
                                          "d'affichage pour avoir le dégradé en html :)"));
        // A title bar with no text: an empty title would show the program's name.
        QVERIFY(!title.isEmpty());
        QVERIFY(title.trimmed().isEmpty());
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        // Choosing this option also empties Text1, which held a text when the window opened.
        QCOMPARE(Text("Text1"), QString());
    }

    void colorPickedInTheRealColorDialog()
    {
        QString title;
        QColor shown;
        WhenOpened([&](QWidget* opened) {
            auto* dialog = qobject_cast<QColorDialog*>(opened);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // Read before the next line changes it, so this is the color the dialog opened with.
            shown = dialog->currentColor();
            dialog->setCurrentColor(QColor(0, 255, 0));
            dialog->accept();
        });
        Click("Picture1");
        QCOMPARE(title, QStringLiteral("Sélectionner une couleur"));
        QCOMPARE(shown, QColor(0, 0, 192));
        // BackColor keeps red in the low byte and blue in the third: green 255 is 0x0000FF00, and
        // the blue 192 shown at the start is 0x00C00000.
        QCOMPARE(Find<Swatch>("Picture1")->BackColor(), 0x0000FF00);
        QCOMPARE(Text("Text2"), QStringLiteral("Texte à coloriser"));
    }

    void textBoxContextMenuIsFrench()
    {
        QStringList texts;
        WhenOpened([&](QWidget* opened) {
            auto* menu = qobject_cast<QMenu*>(opened);
            QVERIFY(menu);
            texts = ActionTexts(menu);
            menu->close();
        });
        // The line edit opens its menu without waiting for it.
        OpenContextMenu(Find<TextBox>("Text2"));
        // The answer runs from the event loop, which has not turned yet here; QTRY_VERIFY turns it
        // until the texts arrive.
        QTRY_VERIFY(!texts.isEmpty());
        QVERIFY2(texts.contains(QStringLiteral("Annuler")), qPrintable(texts.join(u',')));
        QVERIFY(texts.contains(QStringLiteral("Copier")));
        QVERIFY(texts.contains(QStringLiteral("Coller")));
        QVERIFY(texts.contains(QStringLiteral("Tout sélectionner")));
    }

    void viewMenuShowsThePageSource()
    {
        Click("Command1");
        const QString source = Find<HtmlView>("IE")->PageSource();
        // Of the eight digits in |cFF00FF00 the page keeps the last six.
        QVERIFY(source.contains(QStringLiteral("<font color=00FF00>Color</font>")));
        QString shownSource;
        WhenOpened([&](QWidget* opened) {
            auto* menu = qobject_cast<QMenu*>(opened);
            QVERIFY(menu);
            QAction* entry = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->text() == QStringLiteral("Afficher la source")) {
                    entry = action;
                }
            }
            // The menu is closed before failing, as the test waits for it; QFAIL leaves this
            // lambda, not the test function.
            if (entry == nullptr) {
                menu->close();
                QFAIL("no entry \"Afficher la source\"");
            }
            // The second answer is set up before the key press that leads to the source dialog,
            // since that dialog too must be answered while it is open.
            WhenOpened([&](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Source de la page"));
                auto* text = dialog->findChild<QPlainTextEdit*>();
                QVERIFY(text);
                shownSource = text->toPlainText();
                dialog->close();
            });
            menu->setActiveAction(entry);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        OpenContextMenu(Find<HtmlView>("IE")->viewport());
        // A QPlainTextEdit gives its text back with plain line feeds, so the source's line ends
        // are brought to the same form before comparing.
        QCOMPARE(shownSource, WithLineFeeds(source));
    }

    void viewFetchesNoImage()
    {
        QTemporaryDir folder;
        const QString image = folder.filePath(QStringLiteral("big.png"));
        // A real, readable picture is on the disk, so an empty answer below can't come from a
        // missing or broken file.
        QImage pixels(300, 200, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        QVERIFY(pixels.save(image));
        // A space would become &#160; and break the tag: a tab does not.
        Find<MultiLineTextBox>("Text1")->SetText(
            QStringLiteral("<img\tsrc=\"file://%1\">x").arg(image));
        Click("Command1");
        auto* view = Find<HtmlView>("IE");
        // The path must have reached the page, or finding no image would prove nothing.
        QVERIFY(view->PageSource().contains(image));
        // What the document gets when it asks for the image, as it does to draw it.
        const QVariant fetched = view->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("file://%1").arg(image)));
        // A resource can come back as a decoded image or as raw bytes, so both forms must be
        // empty.
        QVERIFY2(fetched.value<QImage>().isNull() && fetched.value<QByteArray>().isEmpty(),
                 "the image was read");
    }
};

QTEST_MAIN(Form1RealInputTest)
#include "form1_real_input_test.moc"
