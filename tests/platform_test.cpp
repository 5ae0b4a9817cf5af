/*
 * Checks the Qt side of the program: old HTML color values, a page shown from a file, the decoding
 * of Windows-1252 bytes, and the text boxes. A function whose name ends in _data fills a table,
 * and Qt Test then runs its partner once per row. Legacy colors are checked twice, first as the
 * text from ParseLegacyColor and then as the color a view gives the letter x. No object is kept
 * from one test to the next.
 */
#include "platform/files/windows1252.h"
#include "platform/html_view.h"
#include "platform/legacy_color.h"
#include "platform/text_box.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace tintomat;

class PlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void legacyColors_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("color");
        QTest::newRow("digits without #") << "00FF00"
                                          << "#00ff00";
        QTest::newRow("lowercase digits") << "ff00ff"
                                          << "#ff00ff";
        QTest::newRow("with #") << "#123456"
                                << "#123456";
        QTest::newRow("a name") << "red"
                                << "red";
        QTest::newRow("a name that starts with hex digits") << "beige"
                                                            << "beige";
        QTest::newRow("short form") << "#0f8"
                                    << "#00ff88";
        QTest::newRow("blanks around") << "  00FF00 "
                                       << "#00ff00";
        QTest::newRow("not hex becomes 0") << "zz00zz"
                                           << "#000000";
        // Twelve digits split into three parts of four, FFFF, 0000 and 0000, and the first two
        // digits of each part count: ff, 00, 00.
        QTest::newRow("longer than six") << "FFFF00000000"
                                         << "#ff0000";
        // A lone digit is filled up with zeros to F00, which leaves one digit per channel: 0f, 00,
        // 00.
        QTest::newRow("one digit") << "F"
                                   << "#0f0000";
        // The parts are 0F00 three times. As all three begin with 0, that digit goes before the
        // cut to two, so F00 gives f0 and not 0f.
        QTest::newRow("leading zeros dropped") << "0F000F000F00"
                                               << "#f0f0f0";
    }

    void legacyColors()
    {
        QFETCH(QString, value);
        QFETCH(QString, color);
        QCOMPARE(ParseLegacyColor(value), std::optional<QString>(color));
    }

    // A missing value and the word transparent, even with blanks around it, give an empty
    // optional, so a caller can tell no color from black.
    void noColorAtAll()
    {
        QVERIFY(!ParseLegacyColor(QString()).has_value());
        QVERIFY(!ParseLegacyColor(QStringLiteral(" transparent ")).has_value());
    }

    void viewShowsLegacyColors_data()
    {
        QTest::addColumn<QByteArray>("markup");
        QTest::addColumn<QColor>("color");
        QTest::newRow("00FF00") << QByteArray("<font color=00FF00>x</font>") << QColor(0, 255, 0);
        QTest::newRow("ff00ff") << QByteArray("<font color=ff00ff>x</font>") << QColor(255, 0, 255);
        QTest::newRow("#123456") << QByteArray("<font color=\"#123456\">x</font>")
                                 << QColor(0x12, 0x34, 0x56);
        QTest::newRow("red") << QByteArray("<font color='red'>x</font>") << QColor(Qt::red);
    }

    void viewShowsLegacyColors()
    {
        QFETCH(QByteArray, markup);
        QFETCH(QColor, color);
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("page.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>" + markup + "</body></html>\r\n");
        file.close();
        HtmlView view;
        view.Navigate(path);
        QTextCursor cursor(view.document());
        // charFormat describes the character before the cursor, so one step to the right makes it
        // report on x.
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("x"));
        QCOMPARE(cursor.charFormat().foreground().color(), color);
        QCOMPARE(view.PageSource(),
                 QString::fromLatin1("<html><body>" + markup + "</body></html>\r\n"));
        view.Navigate(QStringLiteral("about:blank"));
        QVERIFY(view.document()->isEmpty());
    }

    void windows1252KeepsEveryCharacter()
    {
        // 0x81 has no character in the code page and must come through as U+0081, not as a
        // replacement mark.
        QCOMPARE(DecodeWindows1252("\xE9\x80\x81"), QStringLiteral("é€\u0081"));
    }

    void multiLineTextRoundTripsExactly()
    {
        MultiLineTextBox box;
        // Qt's own plain text would turn U+00A0 into a space and line ends into a bare \n, so the
        // sample holds both.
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

// Builds a QApplication, which the widgets in these tests need.
QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
