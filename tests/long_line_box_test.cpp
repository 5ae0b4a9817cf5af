// A line too long to lay out at every key stroke is held in pieces; the box's text must never
// show that: not in what it reads, copies, or selects, and not after any edit a user makes.
#include "platform/long_lines.h"
#include "platform/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    cursor.setPosition(box.DocumentPosition(textPosition));
    box.setTextCursor(cursor);
}

void Paste(MultiLineTextBox& box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class LongLineBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void longLinesReadBackWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << Words(3 * kLinePieceLength + 17);
        QTest::newRow("no space at all") << QString(3 * kLinePieceLength, u'x');
        QTest::newRow("surrogate pairs, no space")
            << QString(kLinePieceLength * 2 + 1, u'a').replace(u'a', QStringLiteral("😀"));
        QTest::newRow("combining marks, no space")
            << QStringLiteral("e\u0301").repeated(kLinePieceLength * 2);
        QTest::newRow("among short lines, CR LF and non-breaking spaces")
            << QStringLiteral("a\u00A0b\r\n") + Words(2 * kLinePieceLength) +
                   QStringLiteral("\r\n\r\nc\r\n") + Words(kLinePieceLength + 1) +
                   QStringLiteral("\r\n");
    }
    void longLinesReadBackWhole()
    {
        QFETCH(QString, text);
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(LongestBlock(box.document()) <= kLinePieceLength);
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.Utf8Text(), text.toStdString());
        box.selectAll();
        box.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(text).replace("\r\n", "\n"));
        // No piece starts inside what the user sees as one character.
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            if (ContinuesLine(block)) {
                const QChar first = block.text().at(0);
                QVERIFY(!first.isLowSurrogate() && !first.isMark());
            }
        }
    }

    void appendedAndPastedLongLinesReadBackWhole()
    {
        MultiLineTextBox box;
        box.SetText(QStringLiteral("début\r\n"));
        const QString appended = Words(2 * kLinePieceLength + 5);
        box.AppendText(appended);
        QCOMPARE(box.Text(), QStringLiteral("début\r\n") + appended);
        QVERIFY(LongestBlock(box.document()) <= kLinePieceLength);

        const QString pasted = Words(kLinePieceLength + 3, QStringLiteral("collé "));
        PlaceAt(box, 3);
        Paste(box, pasted);
        QCOMPARE(box.Text(), QStringLiteral("déb") + pasted + QStringLiteral("ut\r\n") + appended);
        QVERIFY(LongestBlock(box.document()) <= kLinePieceLength + 5);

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
        const qsizetype place = kLinePieceLength;
        QString text(3 * kLinePieceLength, u'x');
        text.replace(place - 2, 4, QStringLiteral("abcd"));
        text += QStringLiteral("\r\nfin");
        MultiLineTextBox box;
        box.SetText(text);
        QVERIFY(ContinuesLine(box.document()->findBlockByNumber(1)));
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

    void textPositionsLandOnTheSameCharacters()
    {
        const QString text =
            QStringLiteral("un\r\n") + Words(3 * kLinePieceLength) + QStringLiteral("\r\nfin");
        MultiLineTextBox box;
        box.SetText(text);
        const QString joined = QString(text).replace("\r\n", "\n");
        const QString document = box.document()->toRawText();
        for (const qsizetype at : {qsizetype(0), qsizetype(5), kLinePieceLength + 3,
                                   2 * kLinePieceLength + 100, joined.size() - 1}) {
            const int position = box.DocumentPosition(at);
            QCOMPARE(document.at(position) == QChar::ParagraphSeparator ? u'\n'
                                                                        : document.at(position),
                     joined.at(at));
        }
    }
};

QTEST_MAIN(LongLineBoxTest)
#include "long_line_box_test.moc"
