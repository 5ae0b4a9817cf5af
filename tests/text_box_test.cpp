// A line too long to lay out at every key stroke is held in pieces; the box's text must never
// show that: not in what it reads, copies, or selects, and not after any edit a user makes.
#include "textbox/line_document.h"
#include "textbox/line_ends.h"
#include "textbox/text_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <tuple>

using namespace tintomat;

namespace {

// About three pieces long, in words: the pieces end behind spaces.
QString Words(qsizetype length, const QString& word = QStringLiteral("mot|cFF00FF00vert|r "))
{
    QString text;
    while (text.size() < length) {
        text += word;
    }
    return text.left(length);
}

int LongestBlock(const QTextDocument* document)
{
    int longest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        longest = std::max(longest, block.length() - 1);
    }
    return longest;
}

// The cursor put at a position of the box's text (line ends counted as one character).
void PlaceAt(MultiLineTextBox& box, qsizetype textPosition)
{
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(box.Lines().DocumentPosition(textPosition));
    box.setTextCursor(cursor);
}

void Paste(MultiLineTextBox& box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// A key at and around the place where two pieces meet, in a line cut there, against the same
// key in a line held whole.
void KeyActsAsInALineHeldWhole(int key, int modifiers, const QString& middle)
{
    const qsizetype place = LineDocument::kLinePieceLength;
    QString line = QStringLiteral("un mot ") + QString(place - 7 - (middle.size() - 2), u'x') +
                   middle + QStringLiteral(" et la suite ");
    line += QString(2 * LineDocument::kLinePieceLength, u'y');
    const QString text = QStringLiteral("avant\r\n") + line + QStringLiteral("\r\nfin");
    const qsizetype lineStart = 6;
    for (const auto& [where, textPosition, pieceStart] :
         {std::tuple{"at the second piece's start", lineStart + place, true},
          std::tuple{"at the first piece's end", lineStart + place, false},
          std::tuple{"inside a piece", lineStart + place + 5, false},
          std::tuple{"in the first piece's last word", lineStart + place - 1, false}}) {
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(LineDocument::ContinuesLine(box.document()->findBlockByNumber(2)));
        QCOMPARE(box.document()->findBlockByNumber(2).text().left(2), QStringLiteral("cd"));
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(box.Lines().DocumentPosition(textPosition) + (pieceStart ? 1 : 0));
        box.setTextCursor(cursor);

        QPlainTextEdit whole;
        whole.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QTextCursor wholeCursor = whole.textCursor();
        wholeCursor.setPosition(static_cast<int>(textPosition));
        whole.setTextCursor(wholeCursor);

        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&box), &whole}) {
            QTest::keyClick(edit, static_cast<Qt::Key>(key),
                            static_cast<Qt::KeyboardModifiers>(modifiers));
        }
        // What is selected, as a copy gives it.
        QCOMPARE(box.Lines().SelectedText(box.textCursor()),
                 whole.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&box), &whole}) {
            QTest::keyClick(edit, Qt::Key_NumberSign, Qt::NoModifier);
        }
        const QString expected =
            whole.toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QVERIFY2(box.Text() == expected, where);
        QCOMPARE(box.Utf8Text(), expected.toStdString());
        // And Ctrl+Z takes back the key and the character, as in a line held whole.
        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&box), &whole}) {
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY2(box.Text() == text, where);
    }
}

class TextBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void longLinesReadBackWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << Words(3 * LineDocument::kLinePieceLength + 17);
        QTest::newRow("no space at all") << QString(3 * LineDocument::kLinePieceLength, u'x');
        QTest::newRow("surrogate pairs, no space")
            << QString(LineDocument::kLinePieceLength * 2 + 1, u'a')
                   .replace(u'a', QStringLiteral("😀"));
        QTest::newRow("combining marks, no space")
            << QStringLiteral("e\u0301").repeated(LineDocument::kLinePieceLength * 2);
        QTest::newRow("characters of thousands of marks, no space")
            << (QStringLiteral("e") + QString(3000, QChar(0x0301))).repeated(6);
        // One character longer than a piece, of surrogate pairs: cut, but never inside a pair.
        QTest::newRow("one character of marks beyond the plane")
            << QStringLiteral("a") + QStringLiteral("\U0001D167").repeated(10000);
        QTest::newRow("among short lines, CR LF and non-breaking spaces")
            << QStringLiteral("a\u00A0b\r\n") + Words(2 * LineDocument::kLinePieceLength) +
                   QStringLiteral("\r\n\r\nc\r\n") + Words(LineDocument::kLinePieceLength + 1) +
                   QStringLiteral("\r\n");
    }
    void longLinesReadBackWhole()
    {
        QFETCH(QString, text);
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(LongestBlock(box.document()) <= LineDocument::kLinePieceLength);
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.Utf8Text(), text.toStdString());
        box.selectAll();
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(text).replace("\r\n", "\n"));
        // No piece starts inside what the user sees as one character.
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            if (LineDocument::ContinuesLine(block)) {
                const QChar first = block.text().at(0);
                QVERIFY(!first.isLowSurrogate());
                QVERIFY(!first.isMark() ||
                        QByteArray(QTest::currentDataTag()).startsWith("one character"));
            }
        }
    }

    void appendedAndPastedLongLinesReadBackWhole()
    {
        MultiLineTextBox box;
        box.SetText(QStringLiteral("début\r\n"));
        const QString appended = Words(2 * LineDocument::kLinePieceLength + 5);
        box.AppendText(appended);
        QCOMPARE(box.Text(), QStringLiteral("début\r\n") + appended);
        QVERIFY(LongestBlock(box.document()) <= LineDocument::kLinePieceLength);

        const QString pasted = Words(LineDocument::kLinePieceLength + 3, QStringLiteral("collé "));
        PlaceAt(box, 3);
        Paste(box, pasted);
        QCOMPARE(box.Text(), QStringLiteral("déb") + pasted + QStringLiteral("ut\r\n") + appended);
        QVERIFY(LongestBlock(box.document()) <= LineDocument::kLinePieceLength + 5);

        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.Text(), QStringLiteral("début\r\n") + appended);
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.Text(), QStringLiteral("début\r\n"));
    }

    // Each edit is made at the place where two pieces of a line meet, the most fragile one.
    void editsWherePiecesMeet_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expectedAround"); // the text around the place after the edit
        QTest::newRow("typed character") << QStringLiteral("type") << QStringLiteral("ab#cd");
        QTest::newRow("Ctrl+Enter") << QStringLiteral("enter") << QStringLiteral("ab\r\ncd");
        QTest::newRow("pasted lines") << QStringLiteral("paste") << QStringLiteral("ab1\r\n2cd");
        QTest::newRow("Backspace") << QStringLiteral("backspace") << QStringLiteral("acd");
        QTest::newRow("Delete") << QStringLiteral("delete") << QStringLiteral("abd");
        QTest::newRow("Right arrow, then a character")
            << QStringLiteral("right") << QStringLiteral("abc#d");
        QTest::newRow("Left arrow, then a character")
            << QStringLiteral("left") << QStringLiteral("a#bcd");
    }
    void editsWherePiecesMeet()
    {
        QFETCH(QString, keys);
        QFETCH(QString, expectedAround);
        // A line with no space, so that the first piece ends at the longest length; "abcd"
        // stands across that place.
        const qsizetype place = LineDocument::kLinePieceLength;
        QString text(3 * LineDocument::kLinePieceLength, u'x');
        text.replace(place - 2, 4, QStringLiteral("abcd"));
        text += QStringLiteral("\r\nfin");
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(LineDocument::ContinuesLine(box.document()->findBlockByNumber(1)));
        QCOMPARE(box.document()->findBlockByNumber(1).text().left(2), QStringLiteral("cd"));
        // At the start of the second piece, as a click or the arrow keys put it there.
        QTextCursor cursor(box.document()->findBlockByNumber(1));
        box.setTextCursor(cursor);
        if (keys == "type") {
            QTest::keyClick(&box, Qt::Key_NumberSign, Qt::NoModifier);
        } else if (keys == "enter") {
            QTest::keyClick(&box, Qt::Key_Return, Qt::ControlModifier);
        } else if (keys == "paste") {
            Paste(box, QStringLiteral("1\r\n2"));
        } else if (keys == "left") {
            // An arrow passes one character, as it would in a line held whole.
            QTest::keyClick(&box, Qt::Key_Left);
            QTest::keyClick(&box, Qt::Key_NumberSign, Qt::NoModifier);
        } else if (keys == "right") {
            cursor.movePosition(QTextCursor::PreviousBlock);
            cursor.movePosition(QTextCursor::EndOfBlock);
            box.setTextCursor(cursor);
            QTest::keyClick(&box, Qt::Key_Right);
            QTest::keyClick(&box, Qt::Key_NumberSign, Qt::NoModifier);
        } else if (keys == "backspace") {
            QTest::keyClick(&box, Qt::Key_Backspace);
        } else {
            // Delete at the end of the first piece.
            cursor.movePosition(QTextCursor::PreviousBlock);
            cursor.movePosition(QTextCursor::EndOfBlock);
            box.setTextCursor(cursor);
            QTest::keyClick(&box, Qt::Key_Delete);
        }
        QString expected = text;
        expected.replace(place - 2, 4, expectedAround);
        QCOMPARE(box.Text(), expected);
        QCOMPARE(box.Utf8Text(), expected.toStdString());
    }

    // Every key that moves, selects or erases does at the place where two pieces meet, and away
    // from it, what it does in a line held whole: the same text, the caret at the same character
    // (shown by a character typed behind the key).
    void keysActAsInALineHeldWhole_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const struct
        {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
            {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier},
            {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
            {"Delete", Qt::Key_Delete, Qt::NoModifier},
            {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
            {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
            {"Left", Qt::Key_Left, Qt::NoModifier},
            {"Right", Qt::Key_Right, Qt::NoModifier},
            {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
            {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
            {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        };
        for (const auto& k : keys) {
            QTest::newRow(k.name) << static_cast<int>(k.key) << static_cast<int>(k.modifiers);
        }
    }
    void keysActAsInALineHeldWhole()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // No space in reach of the piece's longest length, so that the first piece ends there,
        // between "ab" and "cd", inside a word; or behind a space, where a word starts.
        for (const QString& middle : {QStringLiteral("abcd"), QStringLiteral("ab cd")}) {
            KeyActsAsInALineHeldWhole(key, modifiers, middle);
        }
    }

    // A screen reader reads, selects and edits the text the user sees: a line in pieces is one
    // line to it, its offsets those of the text.
    void screenReadersSeeTheTextNotItsPieces()
    {
        const QString line(20000, u'y');
        const QString text = QStringLiteral("un\r\n") + line + QStringLiteral("\r\nfin");
        const QString seen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(box.document()->blockCount() > 3); // the line is held in pieces
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(accessible);
        QAccessibleTextInterface* reader = accessible->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), seen.size());
        QCOMPARE(reader->text(0, reader->characterCount()), seen);
        QCOMPARE(accessible->text(QAccessible::Value), seen);
        QCOMPARE(reader->text(9000, 9010), seen.mid(9000, 10));

        reader->setSelection(0, 5, 20005);
        QCOMPARE(box.Lines().SelectedText(box.textCursor()), seen.mid(5, 20000));
        int start = -1;
        int end = -1;
        reader->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(5, 20005));
        reader->setCursorPosition(20002);
        QCOMPARE(reader->cursorPosition(), 20002);
        QTest::keyClick(&box, Qt::Key_NumberSign, Qt::NoModifier);
        QCOMPARE(box.Text(), QString(text).insert(20003, u'#'));
        QCOMPARE(reader->cursorPosition(), 20003);

        QAccessibleEditableTextInterface* editor = accessible->editableTextInterface();
        QVERIFY(editor);
        editor->replaceText(0, 2, QStringLiteral("deux"));
        QCOMPARE(box.Text().left(8), QStringLiteral("deux\r\nyy"));
        QCOMPARE(reader->characterCount(), seen.size() + 3);
    }

    // The bytes of a problem select the characters they encode, a line end as one, even in a
    // line held in pieces; an end beyond the text selects to its end.
    void bytesSelectTheirCharacters()
    {
        const QString line =
            QStringLiteral("é|r") + QString(3 * LineDocument::kLinePieceLength, u'x');
        const QString text = QStringLiteral("un\r\n") + line + QStringLiteral("\r\n😀|c");
        MultiLineTextBox box;
        box.SetText(text);
        const std::string bytes = text.toStdString();
        const std::size_t reset = bytes.find("|r");
        box.SelectBytes(reset, reset + 2);
        QCOMPARE(box.Lines().SelectedText(box.textCursor()), QStringLiteral("|r"));
        const std::size_t opener = bytes.rfind("|c");
        box.SelectBytes(opener - 6, opener + 2); // from the line end before the emoji
        QCOMPARE(box.Lines().SelectedText(box.textCursor()), QStringLiteral("\n😀|c"));
        box.SelectBytes(opener, bytes.size() + 100);
        QCOMPARE(box.Lines().SelectedText(box.textCursor()), QStringLiteral("|c"));
    }

    // A long line set with nothing to undo leaves undo on for what comes next.
    void whatIsTypedAfterALongLineIsSetCanBeUndone()
    {
        MultiLineTextBox box;
        const QString text = Words(3 * LineDocument::kLinePieceLength);
        box.SetText(text);
        QVERIFY(!box.document()->isUndoAvailable());
        QCOMPARE(box.textCursor().position(), 0); // the caret at the start, as for any text
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("ajout"));
        QCOMPARE(box.Text(), text + QStringLiteral("ajout"));
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.Text(), text);
    }

    void textPositionsLandOnTheSameCharacters()
    {
        const QString text = QStringLiteral("un\r\n") + Words(3 * LineDocument::kLinePieceLength) +
                             QStringLiteral("\r\nfin");
        MultiLineTextBox box;
        box.SetText(text);
        const QString joined = QString(text).replace("\r\n", "\n");
        const QString document = box.document()->toRawText();
        for (const qsizetype at : {qsizetype(0), qsizetype(5), LineDocument::kLinePieceLength + 3,
                                   2 * LineDocument::kLinePieceLength + 100, joined.size() - 1}) {
            const int position = box.Lines().DocumentPosition(at);
            QCOMPARE(document.at(position) == QChar::ParagraphSeparator ? u'\n'
                                                                        : document.at(position),
                     joined.at(at));
        }
    }

    void multiLineTextAsUtf8IsTheTextWithCrLf()
    {
        MultiLineTextBox box;
        const QString text = QStringLiteral("a\u00A0é\r\n\r\n😀 \u2028x\u20AC|r\r\nfin");
        box.SetText(text);
        QCOMPARE(box.Utf8Text(), box.Text().toStdString());
        QVERIFY(box.Utf8Text().find("\r\n\r\n") != std::string::npos);
    }

    void utf8WithCrLfIsQtsEncodingOfTheLineEndedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<bool>>("pieceBreaks");
        const QString para(QChar::ParagraphSeparator);
        const QString line(QChar::LineSeparator);
        const QString smile = QStringLiteral("😀");
        QTest::newRow("empty") << QString() << std::vector<bool>{};
        QTest::newRow("ASCII around separators")
            << QStringLiteral("abcdefg") + para + QStringLiteral("hijklmnopq") + line + para
            << std::vector<bool>{};
        QTest::newRow("two, three and four bytes")
            << QStringLiteral("é€") + smile + QStringLiteral("\u00A0\u07FF\u0800\uFFFF")
            << std::vector<bool>{};
        QTest::newRow("pair across eight units")
            << QStringLiteral("1234567") + smile + "89" << std::vector<bool>{};
        QTest::newRow("lone surrogates")
            << QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("b") + QChar(0xD800)
            << std::vector<bool>{};
        QTest::newRow("pieces of one line")
            << QStringLiteral("one") + para + QStringLiteral("line") + para + QStringLiteral("two")
            << std::vector<bool>{true, false};
        QTest::newRow("past the buffer")
            << (QStringLiteral("0123456789abcdé") + para).repeated(3000) + smile
            << std::vector<bool>(3000, false);
    }

    void utf8WithCrLfIsQtsEncodingOfTheLineEndedText()
    {
        QFETCH(QString, text);
        QFETCH(std::vector<bool>, pieceBreaks);
        QCOMPARE(Utf8WithCrLf(text, pieceBreaks),
                 WithLineEnds(text, u"\r\n", pieceBreaks).toUtf8().toStdString());
    }

    void everySeparatorButAPieceBreakEndsALine()
    {
        const QString text = QStringLiteral("a\u2028b\u2029c\u2029d");
        QCOMPARE(Utf8WithCrLf(text, {false, true}), std::string("a\r\nb\r\ncd"));
        QCOMPARE(WithLineEnds(text, u"\n", {false, true}), QStringLiteral("a\nb\ncd"));
    }

    void multiLineTextRoundTripsExactly()
    {
        MultiLineTextBox box;
        const QString text = QStringLiteral("a\u00A0b\tc\r\n\r\n  d|r\r\n");
        box.SetText(text);
        QCOMPARE(box.Text(), text);
    }

    void copyKeepsNonBreakingSpaces()
    {
        MultiLineTextBox box;
        box.SetText(QStringLiteral("a\u00A0b\r\nc"));
        box.selectAll();
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\u00A0b\nc"));
    }

    void changeNotificationOnlyOnRealChanges()
    {
        TextBox line;
        MultiLineTextBox box;
        QSignalSpy single(&line, &TextBox::changed);
        QSignalSpy multi(&box, &MultiLineTextBox::changed);
        line.SetText(QStringLiteral("x"));
        line.SetText(QStringLiteral("x"));
        box.SetText(QStringLiteral("x"));
        box.SetText(QStringLiteral("x"));
        QCOMPARE(single.count(), 1);
        QCOMPARE(multi.count(), 1);
        QTest::keyClick(&line, Qt::Key_A);
        QTest::keyClick(&box, Qt::Key_A);
        QCOMPARE(single.count(), 2);
        QCOMPARE(multi.count(), 2);
    }
};

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
