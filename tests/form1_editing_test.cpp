/*
 * Drives the editing behavior of one window with simulated mouse clicks and key strokes, then
 * compares texts, enabled states, focus and colors with exact expected values. Qt Test calls
 * init() before and cleanup() after every test function and every data row, so a case starts from
 * a newly opened window. Controls are looked up by object name through the fixture. The fixture's
 * dialogs object takes queued color answers and keeps the messages and colors it was shown, so
 * dialog cases run without a user. Many expected texts are built on kStart, the main text's
 * content after opening.
 */
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace tintomat;

namespace {

// Has 24 characters: 22 before the line break, then CR and LF. The "|n" is a bar and a letter, not
// a break, so the only real line break is the last one. Position-based checks below depend on this
// length.
const QString kStart = QStringLiteral("|cFF00FF00Color|r|nlol\r\n");

} // namespace

// Qt Test runs the private slots by name, and a slot ending in _data supplies the rows for the
// slot named without that ending, so the two must be renamed together. QObject has to stay the
// first base class, because moc requires it.
class Form1EditingTest : public QObject, private WindowFixture
{
    Q_OBJECT
private:
    // Gives the widget the focus as the Tab key would and checks that it arrived. Focus can be
    // refused, for instance by a disabled widget, and later key strokes would then test the wrong
    // situation.
    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), widget);
    }

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    // Rows for the key handling of a percentage box. The limit to 0 through 100 is applied when a
    // later key arrives or after a backspace, not on typing a digit, so the rows pin down both the
    // text between two keys and the text after the next one.
    void percentageKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys"); // B backspace, D delete, > right arrow, else typed
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        // Removing the only digit would leave the box empty, but backspace turns that into "0"
        // with the caret behind it. The delete key, further down, does not.
        QTest::newRow("backspace empties and clamps") << "5" << 1 << false << "B"
                                                      << "0" << 1;
        // The caret stands behind the 1, yet the last 0 goes: "100" becomes "10", not "00". The
        // caret still moves one to the left, from 1 to 0.
        QTest::newRow("backspace takes the last character") << "100" << 1 << false << "B"
                                                            << "10" << 0;
        QTest::newRow("backspace at position 0 deletes nothing") << "100" << 0 << false << "B"
                                                                 << "100" << 0;
        // The selection stays, the caret at its end as the selection left it.
        QTest::newRow("backspace on a selection from 0") << "100" << 0 << true << "B"
                                                         << "100" << 3;
        QTest::newRow("999 between key strokes") << "99" << 2 << false << "9"
                                                 << "999" << 3;
        QTest::newRow("next key stroke clamps 999") << "99" << 2 << false << "9>"
                                                    << "100" << 3;
        // Backspace works on the text as typed: "999" loses its last digit and gives "99".
        // Clamping to "100" first would have given "10".
        QTest::newRow("backspace after 999") << "99" << 2 << false << "9B"
                                             << "99" << 2;
        // Four keys are sent and none may change the text or the caret. The sign matters because a
        // number parser alone would accept it.
        QTest::newRow("letters, period, sign, blank discarded") << "50" << 2 << false << "a.- "
                                                                << "50" << 2;
        // This is the one key sequence here that leaves the box empty, and the next row shows that
        // the following key stroke turns it into "0".
        QTest::newRow("delete can leave it empty") << "5" << 0 << false << "D"
                                                   << "" << 0;
        QTest::newRow("empty box clamps on the next key") << "5" << 0 << false << "D>"
                                                          << "0" << 1;
    }

    // Plays the keys column one character at a time, so state left by one key is seen by the next.
    // B, D and > are commands in that column and can't be used as typed input.
    void percentageKeys()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        auto* box = Find<TextBox>("Text3");
        Focus(box);
        // The text goes in before the caret, since setting text moves the caret. The order also
        // matters below: selectAll() moves the caret to the end, which is why the selection row
        // expects 3 although it asked for 0.
        box->SetText(start);
        box->setCursorPosition(caret);
        if (selectAll) {
            box->selectAll();
        }
        for (const QChar key : keys) {
            if (key == u'B') {
                QTest::keyClick(box, Qt::Key_Backspace);
            } else if (key == u'D') {
                QTest::keyClick(box, Qt::Key_Delete);
            } else if (key == u'>') {
                QTest::keyClick(box, Qt::Key_Right);
            } else {
                QTest::keyClick(box, key.toLatin1());
            }
        }
        QCOMPARE(box->Text(), text);
        QCOMPARE(box->cursorPosition(), caretAfter);
    }

    // Rows named with + press the up button, those with _ the down button.
    void stepButtons_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("text");
        QTest::newRow("100 +") << "100" << true << "100";
        QTest::newRow("99 +") << "99" << true << "100";
        // The text is read as a number and written back without leading zeros: 007 is 7, plus 1 is
        // "8".
        QTest::newRow("007 +") << "007" << true << "8";
        QTest::newRow("0 _") << "0" << false << "0";
        QTest::newRow("1 _") << "1" << false << "0";
        // Stepping down doesn't clamp first: 999 gives 998, not 99. The upper limit shows in the
        // first row, where 100 stays 100.
        QTest::newRow("999 _") << "999" << false << "998";
        // An empty box is not taken as 0 here. Both buttons leave it empty, unlike appending,
        // which reads an empty percentage as 0.
        QTest::newRow("empty +") << "" << true << "";
        QTest::newRow("empty _") << "" << false << "";
    }

    void stepButtons()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, text);
        // Both boxes behave alike, each with its own buttons and nothing of the other's.
        const struct
        {
            const char* box;
            const char* up;
            const char* down;
            // The up and down buttons are numbered in opposite order for the two boxes: 5 is up
            // and 6 down for Text3, but 8 is up and 7 down for Text4.
            const char* other;
        } boxes[] = {{"Text3", "Command5", "Command6", "Text4"},
                     {"Text4", "Command8", "Command7", "Text3"}};
        for (const auto& box : boxes) {
            Find<TextBox>(box.box)->SetText(start);
            // 42 lies inside the range, so a button wired to the wrong box would turn it into 41
            // or 43 and be noticed.
            Find<TextBox>(box.other)->SetText(QStringLiteral("42"));
            Click(up ? box.up : box.down);
            QCOMPARE(Text(box.box), text);
            QCOMPARE(Text(box.other), QStringLiteral("42"));
        }
    }

    // A paste is taken or refused as a whole: "4a" leaves the box empty instead of being reduced
    // to "4". The call to paste() sends no key event, so this covers input that bypasses the key
    // handling.
    void pasteAdmitsDigitsOnly()
    {
        auto* box = Find<TextBox>("Text3");
        box->SetText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("4a"));
        box->paste();
        QCOMPARE(box->Text(), QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        box->paste();
        QCOMPARE(box->Text(), QStringLiteral("42"));
    }

    void longPasteIsKeptWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::newRow("single color") << "Text2"
                                      << "Command2";
        QTest::newRow("gradient") << "Text5"
                                  << "Command9";
    }

    void longPasteIsKeptWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, button);
        auto* edit = Find<TextBox>(box.toLatin1().constData());
        // That makes 40001 characters, more than the 32767 a QLineEdit holds by default. The
        // single y at the end shows whether the tail was cut off.
        const QString pasted = QString(40000, u'x') + u'y';
        QGuiApplication::clipboard()->setText(pasted);
        Focus(edit);
        // Select all first, so that the paste replaces the starting text instead of being inserted
        // into it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->Text(), pasted);
        QTest::mouseClick(Button(button.toLatin1().constData()), Qt::LeftButton);
        // This ending fits both rows: a single color closes once after the whole text, and a
        // gradient closes after its last character. Either way the y must have reached the main
        // text.
        QVERIFY(Text("Text1").endsWith(QStringLiteral("y|r")));
    }

    void enablingRules_data()
    {
        QTest::addColumn<bool>("forum");
        QTest::newRow("map editor") << false;
        QTest::newRow("forum") << true;
    }

    // Buttons that need text are enabled only while their box has some. Command1 also depends on
    // the style: with the forum option it stays disabled even when there is text.
    void enablingRules()
    {
        QFETCH(bool, forum);
        if (forum) {
            QTest::mouseClick(Find<QRadioButton>("Option2"), Qt::LeftButton);
        }
        auto* text1 = Find<MultiLineTextBox>("Text1");
        Focus(text1);
        text1->selectAll();
        // Emptying and refilling go through real key strokes, so the enabled states have to follow
        // the user's edits and not just changes made by the program.
        QTest::keyClick(text1, Qt::Key_Delete);
        QVERIFY(!Button("Command1")->isEnabled());
        QVERIFY(!Button("Command3")->isEnabled());
        QVERIFY(!Button("Command11")->isEnabled());
        QTest::keyClick(text1, Qt::Key_A);
        QCOMPARE(Button("Command1")->isEnabled(), !forum);
        QVERIFY(Button("Command3")->isEnabled());
        QVERIFY(Button("Command11")->isEnabled());

        const std::tuple<const char*, const char*, const char*> groups[] = {
            {"Text2", "Command2", "Command4"}, {"Text5", "Command9", "Command10"}};
        for (const auto& [box, add, empty] : groups) {
            QTest::mouseClick(Button(empty), Qt::LeftButton);
            QCOMPARE(Text(box), QString());
            QVERIFY(!Button(add)->isEnabled());
            QVERIFY(!Button(empty)->isEnabled());
            // A single blank counts as text, so the boxes are not trimmed before the check.
            QTest::keyClick(Find<TextBox>(box), Qt::Key_Space);
            QVERIFY(Button(add)->isEnabled());
            QVERIFY(Button(empty)->isEnabled());
        }
    }

    void appendsWithTheStartValues_data()
    {
        QTest::addColumn<bool>("forum");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("gradient");
        // Colors are stored with red in the lowest byte, so the starting 0x00C00000 is written as
        // 0000C0. The gradient divides the distance by the number of characters, not by one less:
        // red goes from 00 towards C0 in three steps of 40, giving 00, 40 and 80. The end color
        // itself is therefore not reached by the last character.
        QTest::newRow("map editor") << false << QStringLiteral("|cFF0000C0Texte à coloriser|r")
                                    << QStringLiteral("|cFF00FFFFa|r|cFF40AAAAb|r|cFF805555c|r");
        // The two forum forms differ and are compared exactly: the single tag is lower case
        // without a hash sign, while the gradient tags have a capital C and a hash sign. The
        // closing tag is the same in both.
        QTest::newRow("forum") << true << QStringLiteral("[color=0000C0]Texte à coloriser[/color]")
                               << QStringLiteral("[Color=#00FFFF]a[/color][Color=#40AAAA]b[/color]"
                                                 "[Color=#805555]c[/color]");
    }

    void appendsWithTheStartValues()
    {
        QFETCH(bool, forum);
        QFETCH(QString, single);
        QFETCH(QString, gradient);
        QString start = kStart;
        if (forum) {
            QTest::mouseClick(Find<QRadioButton>("Option2"), Qt::LeftButton);
            // Choosing the forum option empties the main text, so what is appended there doesn't
            // follow kStart.
            start.clear();
        }
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), start + single);
        Find<TextBox>("Text5")->SetText(QStringLiteral("abc"));
        QTest::mouseClick(Button("Command9"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), start + single + gradient);
    }

    // The percentage becomes the two hex digits after "|c", scaled to 255 and rounded down: 50 *
    // 255 / 100 is 127.5, which gives 7F. Out-of-range and empty boxes are set by the program
    // here, so no key stroke has clamped them before they are read.
    void appendReadsThePercentageClamped_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("snippet");
        QTest::newRow("empty reads 0") << ""
                                       << "|c000000C0x|r";
        QTest::newRow("999 reads 100") << "999"
                                       << "|cFF0000C0x|r";
        QTest::newRow("50") << "50"
                            << "|c7F0000C0x|r";
    }

    void appendReadsThePercentageClamped()
    {
        QFETCH(QString, percent);
        QFETCH(QString, snippet);
        Find<TextBox>("Text3")->SetText(percent);
        Find<TextBox>("Text2")->SetText(QStringLiteral("x"));
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), kStart + snippet);
        Find<TextBox>("Text4")->SetText(percent);
        Find<TextBox>("Text5")->SetText(QStringLiteral("x"));
        QTest::mouseClick(Button("Command9"), Qt::LeftButton);
        // Skips the starting text and the first snippet, then compares only "|c" and the two
        // opacity digits. The gradient starts with another color, so the rest of the snippet would
        // differ.
        QCOMPARE(Text("Text1").mid(kStart.size() + snippet.size(), 4), snippet.left(4));
    }

    // Enter presses the default button, and the focus decides which one that is: Text2 makes it
    // Command2, Text5 makes it Command9, and Picture1 or the main text make it Command1. A control
    // without such a rule leaves the last choice in place, so the order of the steps matters.
    void enterFollowsTheFocus()
    {
        auto* text2 = Find<TextBox>("Text2");
        QTest::mouseClick(text2, Qt::LeftButton);
        QTest::keyClick(text2, Qt::Key_Return);
        QCOMPARE(Text("Text1"), kStart + QStringLiteral("|cFF0000C0Texte à coloriser|r"));

        // Tab onto the percentage box: no focus rule there, Enter still appends.
        QTest::keyClick(text2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Text("Text1").count(QStringLiteral("Texte à coloriser")), 2);

        auto* text5 = Find<TextBox>("Text5");
        QTest::mouseClick(text5, Qt::LeftButton);
        text5->SetText(QStringLiteral("ab"));
        QTest::keyClick(text5, Qt::Key_Return);
        // With two characters the step is half the distance: red is C0 / 2 = 60, and green and
        // blue fall from FF to 80.
        QVERIFY(Text("Text1").endsWith(QStringLiteral("|cFF00FFFFa|r|cFF608080b|r")));

        // Shift+Tab from Text2 onto Picture1: Enter now renders.
        QTest::mouseClick(text2, Qt::LeftButton);
        QTest::keyClick(text2, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Picture1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Find<HtmlView>("IE")->Address(), window->Preview().PreviewPagePath());

        // From Text5 into the main text: Enter renders again.
        QTest::mouseClick(text5, Qt::LeftButton);
        QVERIFY(Button("Command9")->isDefault());
        // The click goes to the viewport because that child widget, not the scroll area around it,
        // receives the mouse.
        QTest::mouseClick(Find<MultiLineTextBox>("Text1")->viewport(), Qt::LeftButton);
        QVERIFY(Button("Command1")->isDefault());
    }

    void enterInTheMainText()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        QTest::mouseClick(text1->viewport(), Qt::LeftButton);
        text1->moveCursor(QTextCursor::End);
        // Ctrl+Enter is the way to type a line break here. Plain Enter is taken as the default
        // button, so the text must be the same before and after it.
        QTest::keyClick(text1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(text1->Text(), kStart + QStringLiteral("\r\n"));
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(Find<HtmlView>("IE")->Address(), window->Preview().PreviewPagePath());
        QCOMPARE(text1->Text(), kStart + QStringLiteral("\r\n"));

        // While "&Afficher" is disabled, Enter there does nothing at all.
        Find<HtmlView>("IE")->Navigate(QStringLiteral("about:blank"));
        text1->ClearText();
        QVERIFY(!Button("Command1")->isEnabled());
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(text1->Text(), QString());
        QCOMPARE(Find<HtmlView>("IE")->Address(), QStringLiteral("about:blank"));
    }

    // A focused button takes Enter for itself, ahead of the default button. Command3 empties the
    // main text, which starts filled, so an empty text proves that this button was pressed.
    void focusOnAButtonTakesEnter()
    {
        Focus(Button("Command3"));
        QTest::keyClick(Button("Command3"), Qt::Key_Return);
        QCOMPARE(Text("Text1"), QString());
    }

    void selectAllOfTheMainText()
    {
        QTest::mouseClick(Button("Command11"), Qt::LeftButton);
        auto* text1 = Find<MultiLineTextBox>("Text1");
        QCOMPARE(QApplication::focusWidget(), text1);
        QCOMPARE(text1->textCursor().selectionStart(), 0);
        QCOMPARE(text1->textCursor().selectionEnd(), 23); // CR LF is one line break here
        QVERIFY(Button("Command1")->isDefault());
    }

    void colorDialogs()
    {
        // One answer is used per opened dialog, in this order: a pick and a cancel for Picture1,
        // then one pick each for Picture2 and Picture3. The empty optional stands for cancel.
        dialogs->answers = {0x0000FF00, std::nullopt, 0x00123456, 0x00654321};
        Click("Picture1");
        // A pick only picks the color: the text beside the swatch stays the user's.
        QCOMPARE(Text("Text2"), QStringLiteral("Texte à coloriser"));
        QCOMPARE(Find<Swatch>("Picture1")->BackColor(), 0x0000FF00);
        Click("Picture1"); // cancel
        QCOMPARE(Find<Swatch>("Picture1")->BackColor(), 0x0000FF00);
        QCOMPARE(Text("Text2"), QStringLiteral("Texte à coloriser"));
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QVERIFY(Text("Text1").endsWith(QStringLiteral("|cFF00FF00Texte à coloriser|r")));

        Click("Picture2");
        Click("Picture3");
        QCOMPARE(Find<Swatch>("Picture2")->BackColor(), 0x00123456);
        QCOMPARE(Find<Swatch>("Picture3")->BackColor(), 0x00654321);
        QCOMPARE(Text("Text5"), QStringLiteral("Texte à coloriser"));
        // Each dialog opened with the color of its swatch.
        QCOMPARE(dialogs->seenColors,
                 (std::vector<ColorValue>{0x00C00000, 0x0000FF00, 0x00FFFF00, 0x000000C0}));
    }

    void cancelAtStartKeepsTheColorAndTheText()
    {
        // The swatch can also be operated from the keyboard. No answer is queued in this test, and
        // the starting color and text must both survive.
        Focus(Find<Swatch>("Picture1"));
        QTest::keyClick(Find<Swatch>("Picture1"), Qt::Key_Space);
        QCOMPARE(Find<Swatch>("Picture1")->BackColor(), 0x00C00000);
        QCOMPARE(Text("Text2"), QStringLiteral("Texte à coloriser"));
    }

    void styleSwitches()
    {
        // Set before the switch to show later that disabling the box and enabling it again keeps
        // its number.
        Find<TextBox>("Text3")->SetText(QStringLiteral("42"));
        QTest::mouseClick(Find<QRadioButton>("Option2"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), QString());
        QCOMPARE(Find<HtmlView>("IE")->Address(), QStringLiteral("about:blank"));
        for (const char* name : {"Command1", "Command5", "Command6", "Command7", "Command8",
                                 "Command3", "Command11"}) {
            QVERIFY2(!Button(name)->isEnabled(), name);
        }
        QVERIFY(!Find<TextBox>("Text3")->isEnabled());
        QVERIFY(!Find<TextBox>("Text4")->isEnabled());
        QCOMPARE(dialogs->messages.size(), 1);
        // Messages are recorded as title, bar, body. This one starts with the bar, so its title is
        // empty.
        QCOMPARE(dialogs->messages[0],
                 QStringLiteral("|                Le programme ne converti pas les codes couleurs, "
                                "les forums s'en chargent très bien !\r\nNote : Vous pouvez faire "
                                "Bouton droit / Afficher la source sur la zone d'affichage pour "
                                "avoir le dégradé en html :)"));

        // A click on the option already selected changes nothing.
        Find<MultiLineTextBox>("Text1")->AppendText(QStringLiteral("kept"));
        QTest::mouseClick(Find<QRadioButton>("Option2"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), QStringLiteral("kept"));
        QCOMPARE(dialogs->messages.size(), 1);

        QTest::mouseClick(Find<QRadioButton>("Option1"), Qt::LeftButton);
        QCOMPARE(Text("Text1"), QString());
        // Going back doesn't bring the old text back, and with an empty main text Command1 stays
        // disabled although the style would now allow it.
        QVERIFY(!Button("Command1")->isEnabled());
        for (const char* name : {"Command5", "Command6", "Command7", "Command8"}) {
            QVERIFY2(Button(name)->isEnabled(), name);
        }
        QVERIFY(Find<TextBox>("Text3")->isEnabled());
        QCOMPARE(Text("Text3"), QStringLiteral("42"));
        QCOMPARE(Text("Text4"), QStringLiteral("100"));
        // Still one message: the notice belongs to the forum option and isn't shown on the way
        // back.
        QCOMPARE(dialogs->messages.size(), 1);
    }

    void informationMessages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("Créateur") << "Command14" << QStringLiteral("Créateur") << 4
                                  << QStringLiteral("Programme créé par Ondrel.");
        QTest::newRow("Dégradé") << "Command12" << QStringLiteral("Dégradé de couleurs") << 3
                                 << QString(26, u' ') +
                                        QStringLiteral("J'ai repris le script de Scripts Exemple ");
        QTest::newRow("Remerciements")
            << "Command15" << QStringLiteral("Remerciements") << 2
            << QStringLiteral("   Je remercie, tous ceux que j'ai pu rencontrer sur le net :D");
    }

    void informationMessages()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(QString, firstLine);
        QTest::mouseClick(Button(button.toLatin1()), Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        const QString message = dialogs->messages[0];
        QCOMPARE(message.section(u'|', 0, 0), title);
        // Takes everything after the first bar, so a further bar in the body would not cut it
        // short.
        const QStringList split = message.section(u'|', 1).split(QStringLiteral("\r\n"));
        QCOMPARE(split.size(), lines);
        QCOMPARE(split[0], firstLine);
        QVERIFY(!message.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(Text("Text1"), kStart);
    }

    // Each change made by the program has to be an undo step of its own, while consecutive typing
    // is merged into one. Appending twice and typing "xy" therefore takes three undos to get back
    // to kStart.
    void twoProgramChangesInARowAreTwoUndoSteps()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        const QString single = QStringLiteral("|cFF0000C0Texte à coloriser|r");
        Click("Command2");
        Click("Command2");
        Focus(text1);
        text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(text1, QStringLiteral("xy"));
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text1->Text(), kStart + single + single); // the user's typing, merged as usual
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text1->Text(), kStart + single);
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text1->Text(), kStart);

        auto* text5 = Find<TextBox>("Text5");
        Click("Command10");
        Focus(text5);
        QTest::keyClicks(text5, QStringLiteral("ab"));
        // Builds three steps: emptied, "ab" typed, emptied again. Undoing walks back through "ab",
        // the empty text and the starting text.
        Click("Command10");
        Focus(text5);
        QTest::keyClick(text5, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text5->Text(), QStringLiteral("ab"));
        QTest::keyClick(text5, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text5->Text(), QString());
        QTest::keyClick(text5, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text5->Text(), QStringLiteral("Texte à coloriser"));

        // With the focus kept in the box, as an access key does: typing, then "Vid&er".
        text5->end(false);
        QTest::keyClicks(text5, QStringLiteral("xy"));
        // click() presses the button without moving the focus, so no loss of focus separates the
        // typing from the emptying. One undo must still restore the typed text in full.
        Button("Command10")->click();
        QCOMPARE(text5->Text(), QString());
        QTest::keyClick(text5, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text5->Text(), QStringLiteral("Texte à coloriserxy"));
    }

    void everyProgramChangeCanBeUndone()
    {
        auto* text1 = Find<MultiLineTextBox>("Text1");
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
        QTest::mouseClick(Button("Command3"), Qt::LeftButton);
        QCOMPARE(text1->Text(), QString());
        text1->undo();
        QCOMPARE(text1->Text(), kStart + QStringLiteral("|cFF0000C0Texte à coloriser|r"));
        text1->undo();
        QCOMPARE(text1->Text(), kStart);

        auto* text2 = Find<TextBox>("Text2");
        QTest::mouseClick(Button("Command4"), Qt::LeftButton);
        text2->undo();
        QCOMPARE(text2->Text(), QStringLiteral("Texte à coloriser"));
        // Emptying the box had disabled this button, so undo must update the enabled state as well
        // as the text.
        QVERIFY(Button("Command2")->isEnabled());

        auto* text5 = Find<TextBox>("Text5");
        QTest::mouseClick(Button("Command10"), Qt::LeftButton);
        text5->undo();
        QCOMPARE(text5->Text(), QStringLiteral("Texte à coloriser"));

        QTest::mouseClick(Find<QRadioButton>("Option2"), Qt::LeftButton);
        // The style switch empties the main text as an undoable step too. Undo brings back the
        // text that stood there before the option was clicked.
        text1->undo();
        QCOMPARE(text1->Text(), kStart);
    }

    void sliderWritesItsNumberBox()
    {
        auto* slider = Find<QSlider>("Slider1_1");
        Focus(slider);
        // End moves a slider to its maximum, here 255. The call to setValue() below checks that a
        // change made by the program is written to the box as well, while the neighboring boxes
        // keep their 5.
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(Text("Text6_1"), QStringLiteral("255"));
        slider->setValue(200);
        QCOMPARE(Text("Text6_1"), QStringLiteral("200"));
        QCOMPARE(Text("Text6_0"), QStringLiteral("5"));
        QCOMPARE(Text("Text6_2"), QStringLiteral("5"));
    }
};

// Supplies main() with an application object, which widgets need. The class is declared in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(Form1EditingTest)
#include "form1_editing_test.moc"
