/*
 * Checks the main window control by control: place, caption, tooltip, starting values, tab order,
 * keys, and the life of the preview page on disk. The fixture's Open and Close run around each
 * test and each row of the layout table, so no test sees what another did to its window. The
 * layout test reads one row of layout_data at a time and looks the widget up by its object name,
 * which makes those names part of what is tested. The page tests copy the page's path before
 * destroying the window, then look for the file.
 */
#include "help/help_window.h"
#include "window_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace tintomat;

namespace {

// The text a widget shows, whatever its class calls it. Widgets of other kinds give an empty
// string, which matches the rows whose caption is {}.
QString CaptionOf(QWidget* widget)
{
    // QAbstractButton covers the push buttons and the radio buttons alike.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* box = qobject_cast<TextBox*>(widget)) {
        return box->Text();
    }
    if (auto* box = qobject_cast<MultiLineTextBox*>(widget)) {
        return box->Text();
    }
    return {};
}

} // namespace

class Form1Test : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    // F1 opens "Aide de Tintomat": every tool with its shortcut, narrowed by a search.
    void f1OpensTheHelpOfTheTools()
    {
        // The key goes to an ordinary button, not to the help window, so F1 has to work from where
        // the user happens to be.
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_F1);
        HelpWindow* help = window->Help();
        QTRY_VERIFY(help->isVisible());
        QListWidget* entries = help->Entries();
        // Reads the list afresh at each call. The search hides entries without removing them, so
        // hidden ones are skipped and count() alone would not do.
        const auto shown = [entries] {
            QStringList texts;
            for (int i = 0; i < entries->count(); ++i) {
                if (!entries->item(i)->isHidden()) {
                    texts << entries->item(i)->text();
                }
            }
            return texts;
        };
        // The closing parenthesis is left out, so an entry may name more after its shortcut. The
        // names are UTF-8 literals, hence fromUtf8 below.
        for (const char* tool : {"Aperçu du jeu (Ctrl+J", "Atelier de dégradés (Ctrl+G",
                                 "Chaînes de la carte (Ctrl+O", "Corriger (Ctrl+K"}) {
            QVERIFY2(shown().join(u'\n').contains(QString::fromUtf8(tool)), tool);
        }
        QTest::keyClicks(help->findChild<QLineEdit*>(QStringLiteral("AideRecherche")),
                         QStringLiteral("archive"));
        // Read straight after the typing, with no wait: the list is expected to be narrowed as the
        // keys arrive.
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().first().startsWith(QStringLiteral("Chaînes de la carte")));
        QTest::keyClick(help, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // Qt Test finds init and cleanup by name, so they surround the test above as well, wherever
    // they are declared.
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    void layout_data()
    {
        // The columns are declared in the order in which `row` streams its values; the two must
        // change together.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<bool>("hidden");
        // Positions and sizes are given in fifteenths of a pixel. Frame1, 5415 by 4215, is
        // expected to be 361 by 281 pixels.
        const auto row = [](const char* name, const char* kind, int l, int t, int w, int h,
                            const QString& caption, const QString& tooltip = {},
                            bool hidden = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QRect(l / 15, t / 15, w / 15, h / 15) << caption << tooltip
                                << hidden;
        };
        const QString text = QStringLiteral("Texte colorisé à ajouter au dessus");
        const QString swatch = QStringLiteral("Couleur à donner au texte");
        const QString add = QStringLiteral("Ajouter le texte à celui du haut");
        const QString empty = QStringLiteral("Vider le texte ci-dessus");
        row("Frame1", "QGroupBox", 120, 120, 5415, 4215, "Affichage de la couleur");
        row("Frame2", "QGroupBox", 120, 4440, 5415, 1095,
            QStringLiteral("Ajout d'un texte coloré au texte du haut"));
        row("Frame3", "QGroupBox", 120, 5640, 5415, 1095,
            QStringLiteral("Ajout d'un texte dégradé au texte du haut"));
        row("Frame4", "QGroupBox", 120, 6840, 5415, 615, "Choix du type de code");
        // Qt shows a doubled ampersand as one; title() gives back both.
        row("Frame5", "QGroupBox", 120, 7560, 5415, 735, QStringLiteral("Aide && créateur"));
        // Not hidden but out of view: its left edge, 6240 / 15 = 416, lies beyond the window's
        // width of 377.
        row("Frame6", "QGroupBox", 6240, 240, 4455, 2295, "Trouver une couleur par valeurs RGB");
        row("Text1", "tintomat::MultiLineTextBox", 120, 240, 5175, 1575,
            "|cFF00FF00Color|r|nlol\r\n", QStringLiteral("Text qui va être écrit dans l'éditeur"));
        row("Command1", "QPushButton", 120, 1920, 1695, 375, "&Afficher",
            QStringLiteral("Afficher le texte formaté sur la case blanche en dessous"));
        // Lies exactly over Command1 and starts hidden, so the user sees "&Afficher" there at
        // first.
        row("Command13", "QPushButton", 120, 1920, 1695, 375, "Annuler", {}, true);
        row("Command3", "QPushButton", 1920, 1920, 1095, 375, "&Vider",
            "Vider la case de texte de gauche");
        row("Command11", "QPushButton", 3120, 1920, 1215, 375, "&Selectionner");
        row("Label3", "QLabel", 4440, 1920, 495, 375, "%");
        row("IE", "tintomat::HtmlView", 120, 2400, 5175, 1695, {},
            QStringLiteral("Texte qui va être affiché dans le jeu"));
        // The same corner as Text1, because a widget's geometry counts from its own parent, not
        // from the window.
        row("Text2", "tintomat::TextBox", 120, 240, 5175, 285, QStringLiteral("Texte à coloriser"),
            text);
        row("Picture1", "tintomat::Swatch", 120, 600, 375, 375, {}, swatch);
        row("Label1", "QLabel", 540, 660, 1095, 255, "Transparence :");
        row("Text3", "tintomat::TextBox", 1680, 600, 420, 375, "100");
        row("Command5", "QPushButton", 2085, 600, 375, 195, "+");
        // Overlaps the button above it: that one spans rows 40 to 52 and this one starts at 45.
        row("Command6", "QPushButton", 2085, 675, 375, 300, "_");
        row("Command2", "QPushButton", 2640, 600, 1455, 375, "Aj&outer", add);
        row("Command4", "QPushButton", 4200, 600, 1095, 375, "Vi&der", empty);
        row("Text5", "tintomat::TextBox", 120, 240, 5175, 285, QStringLiteral("Texte à coloriser"),
            text);
        row("Picture2", "tintomat::Swatch", 120, 600, 375, 375, {}, swatch);
        row("Label2", "QLabel", 555, 660, 375, 255, "=>");
        row("Picture3", "tintomat::Swatch", 840, 600, 375, 375, {}, swatch);
        row("Text4", "tintomat::TextBox", 1680, 600, 420, 375, "100");
        row("Command8", "QPushButton", 2085, 600, 375, 195, "+");
        row("Command7", "QPushButton", 2085, 675, 375, 300, "_");
        row("Command9", "QPushButton", 2640, 600, 1455, 375, "Ajo&uter", add);
        row("Command10", "QPushButton", 4200, 600, 1095, 375, "Vid&er", empty);
        row("Option1", "QRadioButton", 120, 240, 1935, 255, "Editeur de carte ( |c |r )");
        row("Option2", "QRadioButton", 2400, 240, 2655, 255, "Forums VB et PHPBB ( [color= ] )");
        row("Command14", "QPushButton", 120, 240, 1575, 375, QStringLiteral("Créateur"));
        row("Command12", "QPushButton", 1920, 240, 1575, 375, QStringLiteral("Dégradé"));
        row("Command15", "QPushButton", 3720, 240, 1575, 375, "Remerciements");
        row("Text6_0", "tintomat::TextBox", 120, 240, 495, 405, "5");
        row("Text6_1", "tintomat::TextBox", 120, 720, 495, 405, "5");
        row("Text6_2", "tintomat::TextBox", 120, 1200, 495, 405, "5");
        row("Slider1_0", "QSlider", 720, 240, 3615, 495, {});
        row("Slider1_1", "QSlider", 720, 720, 3615, 495, {});
        row("Slider1_2", "QSlider", 720, 1200, 3615, 495, {});
        row("Picture4", "tintomat::Swatch", 120, 1680, 4215, 495, {});
        row("TEMP", "tintomat::HiddenTextBox", 6480, 3120, 150, 285, {}, {}, true);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QFETCH(bool, hidden);
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Accepts a class derived from the named one too. The name must carry its namespace, as
        // Qt's meta-object system records it.
        QVERIFY(widget->inherits(kind.toLatin1()));
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(CaptionOf(widget), caption);
        QCOMPARE(widget->toolTip(), tooltip);
        // isHidden tells a widget hidden on purpose from one merely out of view, so Frame6 counts
        // as not hidden.
        QCOMPARE(widget->isHidden(), hidden);
    }

    void windowIsFixedAndNothingOffScreenShows()
    {
        // The frames in view leave the same margin around them: 8 + 361 + 8 = 377 across, and for
        // the lowest one 504 + 49 + 8 = 561 down.
        QCOMPARE(window->size(), QSize(377, 561));
        // Equal limits are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->windowTitle(), QStringLiteral("Warcraft III Tintomat by Ondrel"));
        QVERIFY(window->findChild<QWidget*>("Frame6")->x() >= window->width());
    }

    void startState()
    {
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command3"));
        // While a push button has the focus it takes Enter itself; elsewhere "&Afficher" does.
        window->findChild<QWidget*>("Text1")->setFocus();
        QVERIFY(window->findChild<QPushButton*>("Command1")->isDefault());
        QCOMPARE(window->findChild<HtmlView*>("IE")->Address(), QStringLiteral("about:blank"));
        // Blue is the third byte here and red the lowest: Picture1 starts blue (192), Picture2
        // cyan and Picture3 red (192).
        QCOMPARE(window->findChild<Swatch*>("Picture1")->BackColor(), 0x00C00000);
        QCOMPARE(window->findChild<Swatch*>("Picture2")->BackColor(), 0x00FFFF00);
        QCOMPARE(window->findChild<Swatch*>("Picture3")->BackColor(), 0x000000C0);
        QVERIFY(window->findChild<QRadioButton*>("Option1")->isChecked());
        QCOMPARE(window->findChild<QSlider*>("Slider1_1")->maximum(), 255);
        // Opening the window writes no page; the file appears with the first display.
        QVERIFY(!window->Preview().PreviewPageWritten());
    }

    void tabStopsInOrder()
    {
        // The list ends where it began, which checks that Tab wraps around. Option2 is missing
        // because Tab stops at the checked button of an exclusive group, and Text6_1 does come
        // before Text6_0.
        const QStringList expected = {
            "Command3",  "IE",        "Command1",  "Text1",     "Command4", "Command2", "Picture1",
            "Text2",     "Text3",     "Command5",  "Command6",  "Command7", "Command8", "Text4",
            "Text5",     "Picture2",  "Command9",  "Command10", "Picture3", "Option1",  "Command11",
            "Command12", "Command14", "Command15", "Text6_1",   "Text6_0",  "Text6_2",  "Slider1_0",
            "Slider1_1", "Slider1_2", "Picture4",  "Command3",
        };
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            // The key goes to whichever widget has the focus now. Text1 must pass it on rather
            // than insert a tab, or the walk would stop there.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, expected);
    }

    void renderShowsTheStartTextInGreen()
    {
        auto* render = window->findChild<QPushButton*>("Command1");
        QTest::mouseClick(render, Qt::LeftButton);
        auto* view = window->findChild<HtmlView*>("IE");
        QCOMPARE(view->Address(), window->Preview().PreviewPagePath());
        // Nine characters are "Color", the line break made from |n, and "lol"; the line end after
        // them is left out of the comparison.
        QCOMPARE(view->document()->toPlainText().left(9), QStringLiteral("Color\nlol"));
        QTextCursor cursor(view->document());
        // charFormat describes the character before the cursor, so the cursor has to step past the
        // C first.
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 255, 0));
        QCOMPARE(window->findChild<QLabel*>("Label3")->text(), QStringLiteral("%"));
        const QString path = window->Preview().PreviewPagePath();
        QVERIFY(QFile::exists(path));
        // Destroying the window is what must remove the page. The path was copied beforehand, as
        // the object that gives it goes with the window.
        window.reset();
        QVERIFY(!QFile::exists(path));
    }

    void ctrlQClosesTheWindowAndRemovesThePage()
    {
        // The page has to exist first, or its absence at the end would show nothing.
        QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        const QString path = window->Preview().PreviewPagePath();
        QVERIFY(QFile::exists(path));
        QTest::keyClick(window->findChild<QPushButton*>("Command3"), Qt::Key_Q,
                        Qt::ControlModifier);
        // Closing hides the window without destroying it, so its action can still be asked for
        // below.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->findChild<QAction*>("Quitter")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
        // The program ends with its last window, as after any close.
        window.reset();
        QVERIFY(!QFile::exists(path));
    }

    void escapeDoesNotClose()
    {
        // Escape closes a QDialog by default; the main window must stay open.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
