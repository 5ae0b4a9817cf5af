// "Aperçu du jeu" driven as a user drives it: Ctrl+J and the context menus open it, typing
// updates it, activating a problem selects its place in the main text.
#include "gamepreview/game_preview_window.h"
#include "gamepreview/game_text_view.h"
#include "gamerules/game_text.h"
#include "platform/session/program_settings.h"
#include "support/program_run.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <functional>

using namespace tintomat;

namespace {

// The lines the view draws, each run behind its color.
QString Drawn(const GamePreviewWindow* preview)
{
    // Line ends are put between lines and not after the last, so an empty last line shows as a
    // closing "\n": "[ffffff]lol\n" means a line "lol" followed by one with no run.
    const GameText& game = preview->View()->Text();
    QString drawn;
    for (std::size_t line = 0; line < game.LineCount(); ++line) {
        drawn += line == 0 ? QString() : QStringLiteral("\n");
        for (const GameRun& run : game.Line(line)) {
            const std::string_view text = game.Text(run);
            // qRgb() sets the alpha byte to ff. The mask drops it and the zero padding keeps six
            // digits, so green reads "00ff00" and not "ff00ff00" or "ff00". The text is a view
            // with its own length, which is passed on rather than looked for by a closing zero.
            drawn += QStringLiteral("[%1]").arg(
                         qRgb(run.color.red, run.color.green, run.color.blue) & 0xFFFFFF, 6, 16,
                         QChar(u'0')) +
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
    }
    return drawn;
}

// The program's command run on a text given on its standard input: what it writes.
QByteArray Command(const QStringList& arguments, const QByteArray& input)
{
    std::vector<std::string> given;
    for (const QString& argument : arguments) {
        given.push_back(argument.toStdString());
    }
    const test::Outcome outcome = test::RunProgram(TINTOMAT_EXECUTABLE, given, input.toStdString());
    // The output is handed back as bytes, so that a page can be compared byte for byte and a list
    // of problems decoded by its caller.
    return QByteArray::fromStdString(outcome.out);
}

// The rows are taken as they stand, with the closing size line and the "… et N autres problèmes"
// line among them, so the counts the tests expect are higher than the number of problems.
QStringList Listed(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots by name: init() and cleanup() surround every test, and every row
// of a test that has a "_data" slot. A test can thus change the window's text freely, but choices
// kept in the settings outlive it. QObject has to stay the first base, as moc requires.
class GamePreviewTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    // Each test starts from a tooltip with its remarks hidden, whatever the last run chose.
    void init()
    {
        // A removed key makes the window fall back on its default. The keys are written out before
        // Open(), while this object is still alive. The width of the lines and the window's size
        // are not reset here, so a test that depends on them sets them itself.
        QSettings settings = ProgramSettings();
        settings.remove(QStringLiteral("apercuDuJeu/champ"));
        settings.remove(QStringLiteral("apercuDuJeu/remarques"));
        settings.sync();
        QVERIFY(Open());
    }
    void cleanup() { Close(); }

    void opensFromTheShortcutAndBothContextMenus_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+J") << "shortcut";
        QTest::newRow("main text's menu") << "Text1";
        QTest::newRow("view's menu") << "IE";
    }

    void opensFromTheShortcutAndBothContextMenus()
    {
        QFETCH(QString, way);
        // The preview can be had before it is shown, so the same pointer serves to check that it
        // is hidden, that it opens and that Escape hides it again.
        GamePreviewWindow* preview = window->GamePreview();
        QVERIFY(!preview->isVisible());
        if (way == QLatin1String("shortcut")) {
            // The key goes to a button of the main window and not to its text, so the shortcut has
            // to work with the focus outside the text boxes.
            QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        } else if (way == QLatin1String("Text1")) {
            ChooseFromContextMenu(Find<MultiLineTextBox>("Text1")->viewport(),
                                  QStringLiteral("Aperçu du jeu"));
        } else {
            ChooseFromContextMenu(Find<HtmlView>("IE")->viewport(),
                                  QStringLiteral("Aperçu du jeu"));
        }
        QTRY_VERIFY(preview->isVisible());
        QCOMPARE(preview->windowTitle(), QStringLiteral("Aperçu du jeu"));
        // Three lines are drawn: a green one, a white one and an empty one after the last line
        // end.
        QCOMPARE(Drawn(preview), QStringLiteral("[00ff00]Color\n[ffffff]lol\n"));
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(!preview->isVisible());
    }

    void followsTheTextAsItIsTyped()
    {
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        auto* text1 = Find<MultiLineTextBox>("Text1");
        // Opening the preview can take the activation away from the main window, so it is given
        // back before typing. With everything selected, the first key typed replaces the starting
        // text.
        text1->activateWindow();
        text1->setFocus();
        text1->selectAll();
        QTest::keyClicks(text1, QStringLiteral("x|ry"));
        // The drawing is waited for, not read at once, because it may follow the keys with a
        // delay. The "|r" closes no color and draws nothing, which leaves "xy" in white.
        QTRY_COMPARE(Drawn(preview), QStringLiteral("[ffffff]xy"));
        // A remark is only counted until it is asked for.
        QCOMPARE(Listed(preview->Problems()),
                 QStringList{QStringLiteral("taille : 4 octets sur les 1023 permis pour une "
                                            "infobulle")});
        // The "&" marks the access key and is part of what text() returns. The remark on "|r"
        // counts in the label although the list holds nothing but the size line.
        QCOMPARE(preview->RemarksShown()->text(), QStringLiteral("Afficher les &remarques (1)"));
        QTest::keyClicks(text1, QStringLiteral("|a"));
        QTRY_COMPARE(Listed(preview->Problems()).size(), 2);
        // The text is now "x|ry|a". The bar is its 5th character, but the 3rd place in the game,
        // where "|r" takes no room and just "x" and "y" come before it.
        QVERIFY(Listed(preview->Problems())[0].startsWith(
            QStringLiteral("Erreur, ligne 1, colonne 5 (ligne 1 du jeu, colonne 3) : « |a » : "
                           "une barre")));
        // A check box answers clicks on its mark and its label, not across its whole width. The
        // click is aimed near the left edge, since the middle of a stretched box could miss both.
        QTest::mouseClick(preview->RemarksShown(), Qt::LeftButton, {},
                          QPoint(4, preview->RemarksShown()->height() / 2));
        // Problems are listed by place and not by gravity: the remark at column 2 comes before the
        // error at column 5, and the size closes the list. The middle entry is taken from the list
        // itself, so its level is checked separately below.
        QTRY_COMPARE(Listed(preview->Problems()),
                     (QStringList{QStringLiteral("Remarque, ligne 1, colonne 2 (ligne 1 du jeu, "
                                                 "colonne 2) : « |r » sans couleur ouverte : il "
                                                 "n'a aucun effet"),
                                  Listed(preview->Problems())[1],
                                  QStringLiteral("taille : 6 octets sur les 1023 permis pour une "
                                                 "infobulle")}));
        QCOMPARE(preview->Problems()->item(1)->text().left(7), QStringLiteral("Erreur,"));
    }

    // The kind of text sets the budget; both choices are kept for the next run.
    void theKindOfTextIsChosenAndRemembered()
    {
        // 1808 letters and the two bytes of "|r" make 1810 bytes. A tooltip may have 1023, so the
        // error is placed at column 1024, the first one too many; every character here is one
        // byte, which makes columns and bytes agree.
        Find<MultiLineTextBox>("Text1")->SetText(QString(1808, u'q') + QStringLiteral("|r"));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        QVERIFY(Listed(preview->Problems())
                    .constLast()
                    .startsWith(QStringLiteral(
                        "Erreur, ligne 1, colonne 1024 : taille : 1810 octets, au-delà")));
        auto* kind = preview->findChild<QComboBox*>(QStringLiteral("ApercuDuJeuChamp"));
        QVERIFY(kind);
        // Beneath the list, beside the size line it changes.
        QVERIFY(kind->mapTo(preview, QPoint()).y() >
                preview->Problems()->mapTo(preview, QPoint()).y());
        kind->setFocus();
        // The keys walk down the choices as a user would. This relies on init() having put the
        // choice back to the tooltip, with the quest entry somewhere below it.
        while (kind->currentText() != QStringLiteral("Description de quête")) {
            QTest::keyClick(kind, Qt::Key_Down);
        }
        QTRY_COMPARE(Listed(preview->Problems()).constLast(),
                     QStringLiteral("taille : 1810 octets, 1810 caractères sur les 2456 qu'une "
                                    "quête montre"));
        QTest::mouseClick(preview->RemarksShown(), Qt::LeftButton, {},
                          QPoint(4, preview->RemarksShown()->height() / 2));
        // One row is the remark on the "|r" that closes no color, the other is the size line,
        // which is no longer an error under the quest's limit of 2456.
        QCOMPARE(preview->Problems()->count(), 2);
        QTest::keyClick(preview, Qt::Key_Escape);

        QVERIFY(Open());
        // Open() starts a new run with its own window, so the preview has to be fetched again; the
        // pointer from before belongs to the previous run.
        preview = window->GamePreview();
        QCOMPARE(preview->TextKindChoice()->currentText(), QStringLiteral("Description de quête"));
        QVERIFY(preview->RemarksShown()->isChecked());
    }

    void aLongLineCanBeScrolledTo()
    {
        // The 5000 letters hold no space, so the line has to be broken inside a word to fit the
        // box.
        Find<MultiLineTextBox>("Text1")->SetText(QString(5000, u'x'));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        // The width is set explicitly because init() does not reset it and an earlier run may have
        // left another choice.
        preview->WidthChoice()->setCurrentIndex(0);
        // The choice beneath the text, beside its word on how close the lines are.
        QVERIFY(preview->WidthChoice()->mapTo(preview, QPoint()).y() >
                preview->View()->mapTo(preview, QPoint()).y() + preview->View()->height());
        // Broken at the box's width, nothing to scroll to.
        preview->View()->viewport()->grab();
        // The scroll range is read after a grab, which forces the view to draw and so to measure
        // its lines. Read earlier, it could still be the range of the previous layout.
        QCOMPARE(preview->View()->horizontalScrollBar()->maximum(), 0);
        // Unbroken, the width of a line is known once it is drawn.
        preview->WidthChoice()->setFocus();
        QTest::keyClick(preview->WidthChoice(), Qt::Key_Down);
        QCOMPARE(preview->View()->LineWidth(), GameTextView::Width::Unbroken);
        preview->View()->viewport()->grab();
        QVERIFY(preview->View()->horizontalScrollBar()->maximum() > 0);
        // The choice is kept for the next run.
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(Open());
        preview = window->GamePreview();
        QCOMPARE(preview->WidthChoice()->currentText(), QStringLiteral("Sans retour à la ligne"));
        QCOMPARE(preview->View()->LineWidth(), GameTextView::Width::Unbroken);
        // Put back by hand, since this choice is kept in the settings and init() leaves it alone;
        // later tests would otherwise start with unbroken lines.
        preview->WidthChoice()->setCurrentIndex(0);
    }

    // An ability's text as the game sets it: broken in the box, nothing drawn outside its frame,
    // nothing to scroll sideways; the kind sets the shape.
    void anAbilityTextIsDrawnInsideTheBox()
    {
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral(
            "Éclair en chaîne|nLance un éclair qui rebondit sur 4 cibles, infligeant "
            "|cffffcc0085|r points de dégâts à chacune et ralentissant les unités touchées."));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        // Kind, width and window size all shape the box, so the three are fixed before anything is
        // measured.
        preview->SetKind(TextKind::Tooltip);
        preview->WidthChoice()->setCurrentIndex(0);
        preview->resize(600, 400);
        GameTextView* view = preview->View();
        const QImage drawn = view->viewport()->grab().toImage();
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        // The "|n" after the title gives two lines by itself. A third shows that the description
        // was broken to fit the box.
        QVERIFY(view->Lines().LineCount() >= 3);
        const QRect box = view->Box();
        QVERIFY(box.right() < drawn.width());
        // One corner pixel stands for the scene, which therefore has to be a single flat color:
        // the loop compares the pixels outside the box with it, down to 20 pixels below the box or
        // to the end of the view.
        const QColor scene = drawn.pixelColor(drawn.width() - 1, 0);
        int inside = 0;
        for (int y = 0; y < std::min(drawn.height(), box.bottom() + 20); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (box.contains(x, y)) {
                    // Light pixels, above 160 on a scale of 0 to 255, are counted as drawn text.
                    // Without this count an empty box would pass too, having nothing outside its
                    // frame.
                    inside += pixel.lightness() > 160 ? 1 : 0;
                } else {
                    QCOMPARE(pixel, scene);
                }
            }
        }
        QVERIFY(inside > 100);
        // Unbroken, the box is as wide as its line from the first drawing on.
        preview->WidthChoice()->setCurrentIndex(1);
        const QImage unbroken = view->viewport()->grab().toImage();
        const QRect wide = view->Box();
        QVERIFY(wide.width() > box.width());
        for (int y = 0; y < std::min(unbroken.height(), wide.bottom()); ++y) {
            // The scan starts just right of the box. When the box reaches past the view, the start
            // equals the view's width and the loop has nothing to compare.
            for (int x = std::min(unbroken.width(), wide.right() + 1); x < unbroken.width(); ++x) {
                QCOMPARE(unbroken.pixelColor(x, y), scene);
            }
        }
        // The box's far end is the box's, not the scene behind it.
        const int farEnd = std::min(unbroken.width() - 1, wide.right() - 4);
        QVERIFY(unbroken.pixelColor(farEnd, wide.top() + 4) != scene);
        preview->WidthChoice()->setCurrentIndex(0);
        // A name is one line, whatever its length.
        preview->SetKind(TextKind::Name);
        // The two lines come from the "|n" in the text, which still breaks a name; the long
        // description after it stays whole.
        QCOMPARE(view->Lines().LineCount(), 2u);
    }

    void saysItShowsMapEditorCodesOnlyInTheForumStyle()
    {
        Click("Option2");
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        QLabel* note = nullptr;
        // The label is looked up by its words. Hidden labels are found as well, which is why its
        // visibility is checked apart, first shown and then hidden by the other style while the
        // preview stays open.
        for (QLabel* label : preview->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("ne montre que les codes de l'éditeur"))) {
                note = label;
            }
        }
        QVERIFY(note);
        QVERIFY(note->isVisible());
        Click("Option1");
        QVERIFY(!note->isVisible());
    }

    void remembersItsSizeBetweenRuns()
    {
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        preview->resize(517, 333);
        QTest::keyClick(preview, Qt::Key_Escape);
        QVERIFY(Open());
        // The size is compared without opening the preview again, so it has to be restored before
        // the window is shown.
        QCOMPARE(window->GamePreview()->size(), QSize(517, 333));
    }

    // One text typed in the window and given to the command line, its line ends of any kind: the
    // same page, the same problems in the same places, the same size, the map's own count.
    void theWindowAndTheCommandLineReadATextAlike_data()
    {
        QTest::addColumn<QString>("lineEnd");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("CR") << QStringLiteral("\r");
        QTest::newRow("U+2028") << QStringLiteral("\u2028");
        QTest::newRow("U+2029") << QStringLiteral("\u2029");
    }

    void theWindowAndTheCommandLineReadATextAlike()
    {
        QFETCH(QString, lineEnd);
        // 1010 bytes and 10 line ends: within the limit counted as LF, over it as CR LF.
        QStringList lines{QStringLiteral("x|r"), QStringLiteral("|cFF00FF00y"),
                          QStringLiteral("z|r|r|cFFFF0000")};
        // The first three lines have 3, 11 and 15 characters, and eight lines of 100 bring the sum
        // to 829. The last one is then filled with 181 more to reach 1010, all of them ASCII and
        // so one byte each.
        while (lines.size() < 11) {
            lines << QString(100, u'w');
        }
        lines.last() += QString(1010 - lines.join(QString()).size(), u'v');
        const QString text = lines.join(lineEnd);
        // The text is pasted over the old one, so its line ends go through the same conversion as
        // a user's paste.
        QGuiApplication::clipboard()->setText(text);
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->setFocus();
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        GamePreviewWindow* preview = window->GamePreview();
        QTRY_VERIFY(preview->isVisible());
        // The command is asked for remarks as well, so the window has to list them before the two
        // can be compared.
        preview->RemarksShown()->setChecked(true);
        QTRY_VERIFY(preview->Problems()->count() > 0);
        QStringList shown = Listed(preview->Problems());
        // The game's places are the window's own.
        shown.replaceInStrings(
            QRegularExpression(QStringLiteral(" \\(ligne \\d+ du jeu, colonne \\d+\\)")),
            QString());

        QStringList told;
        // Rewrites the command's form into the window's. For example "<entrée standard>:3:6:
        // remarque: …" becomes "Remarque, ligne 3, colonne 6 : …": the first letter of the level
        // is captured apart to be made upper case. The pattern is anchored at the start, so the
        // length of the match is also where the message begins.
        const QRegularExpression place(
            QStringLiteral("^<entrée standard>:(\\d+):(\\d+): (\\w)(\\w+): "));
        for (QString line : QString::fromUtf8(Command({QStringLiteral("verifier"),
                                                       QStringLiteral("--niveau=remarque")},
                                                      text.toUtf8()))
                                .split(u'\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch at = place.match(line);
            QVERIFY2(at.hasMatch(), qPrintable(line));
            told << QStringLiteral("%1%2, ligne %3, colonne %4 : ")
                            .arg(at.captured(3).toUpper(), at.captured(4), at.captured(1),
                                 at.captured(2)) +
                        line.mid(at.capturedLength());
        }
        // The command tells an unclosed color once the whole text is read, the window in its place.
        shown.sort();
        told.sort();
        QCOMPARE(told, shown);
        // 1010 bytes and 10 line ends of two bytes make 1030, over the 1023 permitted. The same
        // figure is expected for every row, even for U+2028, which takes three bytes in UTF-8: a
        // line end counts as two whatever it was typed as.
        QVERIFY2(shown.filter(QStringLiteral("1030 octets")).size() == 1,
                 qPrintable(shown.join(u'|')));
        QVERIFY(shown.filter(QStringLiteral("Remarque, ligne 3, colonne 6 : couleur jamais fermée"))
                    .size() == 1);

        // The button writes the page that is read back from disk next, so the click has to come
        // before the file is opened.
        Click("Command1");
        QFile page(window->Preview().PreviewPagePath());
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), Command({QStringLiteral("page")}, text.toUtf8()));
    }

    void listsTheFirstProblemsAndCountsTheOthers()
    {
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("|r").repeated(1500) +
                                                 QStringLiteral("|c"));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        // The two rows are the error on "|c" and the size line; the 1500 remarks appear just as a
        // number in the label.
        QTRY_VERIFY(preview->isVisible());
        // The error behind the remarks is listed whether they are or not.
        QCOMPARE(Listed(preview->Problems()).size(), 2);
        QCOMPARE(preview->RemarksShown()->text(), QStringLiteral("Afficher les &remarques (1500)"));
        preview->RemarksShown()->setChecked(true);
        const QStringList listed = Listed(preview->Problems());
        // 1000 remarks, the error, the line that counts the rest and the size make 1003. The limit
        // applies to the remarks without pushing out the error behind them.
        QCOMPARE(listed.size(), 1003);
        // The 1000th remark is the "|r" after 999 others of two characters, hence column 2 × 999 +
        // 1 = 1999. Its column in the game stays 1, as none of the codes before it draws anything.
        QCOMPARE(
            listed[999],
            QStringLiteral("Remarque, ligne 1, colonne 1999 (ligne 1 du jeu, colonne 1) : « |r » "
                           "sans couleur ouverte : il n'a aucun effet"));
        // 1500 times "|r" fills columns 1 to 3000, so "|c" starts at 3001 and the whole text has
        // 3002 bytes.
        QVERIFY(listed[1000].startsWith(
            QStringLiteral("Erreur, ligne 1, colonne 3001 (ligne 1 du jeu, colonne 1) : « |c »")));
        QCOMPARE(listed[1001], QStringLiteral("… et 500 autres problèmes"));
        QVERIFY(listed[1002].contains(QStringLiteral("3002 octets")));
    }

    void ctrlQFromThePreviewClosesTheWindow()
    {
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        preview->activateWindow();
        // Qt gives a shortcut to the active window, so the key is sent once the preview is known
        // to be active.
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QTest::keyClick(preview, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!window->isVisible());
    }

    void activatingAProblemSelectsItsPlace()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(QStringLiteral("é\r\nab|cFFGG|r"));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        auto* problems = preview->findChild<QListWidget*>(QStringLiteral("ApercuDuJeuProblemes"));
        QVERIFY(problems);
        QVERIFY(problems->count() >= 2);
        // Without the remark on "|r", which stays hidden, the broken color code is the first row
        // and the size the second.
        QVERIFY(problems->item(0)->text().startsWith(
            QStringLiteral("Erreur, ligne 2, colonne 3 (ligne 2 du jeu, colonne 3) :")));
        problems->setFocus();
        problems->setCurrentRow(0);
        QTest::keyClick(problems, Qt::Key_Return);
        // Activating the row has to bring the main window back to the front too, since
        // focusWidget() names the widget that has the focus in the active window.
        QTRY_COMPARE(QApplication::focusWidget(), text1);
        QCOMPARE(text1->textCursor().selectedText(), QStringLiteral("|c"));
        // Positions count characters from 0, with CR LF as a single one: "é" is 0, the line end 1,
        // "a" 2, "b" 3 and the bar 4. Counting bytes would give 6, with two for "é" and two for
        // the line end.
        QCOMPARE(text1->textCursor().selectionStart(), 4);
    }

    // A typo whose intent is certain is fixed from the list, one step of the main text; the
    // others offer no fix.
    void aCertainTypoIsFixedAtAClick()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->SetText(QStringLiteral("é |nffcc00Or|r et |x"));
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        auto* problems = preview->Problems();
        auto* fix = preview->findChild<QPushButton*>(QStringLiteral("ApercuDuJeuCorriger"));
        QVERIFY(fix != nullptr);
        problems->setFocus();
        // The row without a fix is chosen first, so the button is seen to go from disabled to
        // enabled as the selection moves.
        problems->setCurrentRow(1);
        QVERIFY(problems->item(1)->text().contains(QStringLiteral("|x")));
        QVERIFY(!fix->isEnabled());
        problems->setCurrentRow(0);
        QVERIFY(problems->item(0)->text().endsWith(QStringLiteral("— Corriger (Ctrl+K)")));
        QVERIFY(fix->isEnabled());
        QTest::mouseClick(fix, Qt::LeftButton);
        // The "n" is replaced by "cff", which turns "|nffcc00" into "|cffffcc00" with the missing
        // alpha digits. The "é" before it shows that the place is counted in characters, and the
        // "|x" is left as it was.
        QTRY_COMPARE(text1->Text(), QStringLiteral("é |cffffcc00Or|r et |x"));
        // A single undo has to restore the whole text; a fix made of a separate removal and
        // insertion would leave a half-changed code here.
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text1->Text(), QStringLiteral("é |nffcc00Or|r et |x"));
    }
};

// Provides main() with the application object that widgets need, then runs the slots of the class.
// The moc output is included after it because a class with Q_OBJECT that is defined in a source
// file has its generated code compiled there.
QTEST_MAIN(GamePreviewTest)
#include "game_preview_test.moc"
