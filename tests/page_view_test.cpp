#include "converter/codes_to_html.h"
#include "page/preview_page.h"
#include "pageview/html_view.h"
#include "pageview/legacy_color.h"
#include "pageview/page_document.h"
#include "pageview/page_pieces.h"
#include "pageview/windows1252.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

using namespace tintomat;

namespace {

// A document's text with its formats: each change of format written as a mark, line breaks
// within a block as line ends, so that a page read as one block and as many compare equal. A
// block that continues a long line is written as part of it.
QString Formatted(QTextDocument* document)
{
    QString out;
    QString last;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin() && !ContinuesPageLine(block)) {
            out += u'\n';
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString mark = QStringLiteral("[%1 %2 %3 %4]")
                                     .arg(format.foreground().color().name())
                                     .arg(format.fontWeight())
                                     .arg(format.fontItalic())
                                     .arg(format.fontUnderline());
            const QStringList lines = fragment.text().split(QChar(QChar::LineSeparator));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                out += i > 0 ? QStringLiteral("\n") : QString();
                // A line end has no format of its own to show.
                if (!lines[i].isEmpty() && mark != last) {
                    out += mark;
                    last = mark;
                }
                out += lines[i];
            }
        }
    }
    return out;
}

// The program's page of a text, as the window writes it.
QByteArray PageOfText(const std::string& text)
{
    const std::string page = PageOf(*ConvertCodesToHtml(text, {}));
    return {page.data(), static_cast<qsizetype>(page.size())};
}

QString Written(const QTemporaryDir& directory, const QString& name, const QByteArray& page)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size()) {
        return {};
    }
    return path;
}

// What the clipboard holds: its text, and its rich text read back, its characters in their
// formats.
std::pair<QString, QString> Clipboard()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QTextDocument rich;
    rich.setHtml(mime->html());
    return {mime->text(), Formatted(&rich)};
}

// A page as the program writes it, around a body.
QByteArray OwnPage(const QByteArray& body)
{
    return QByteArray(kPageStart.data(), static_cast<qsizetype>(kPageStart.size())) + "\r\n" +
           body + "\r\n</body></html>\r\n";
}

} // namespace

class PageViewTest : public QObject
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
        QTest::newRow("longer than six") << "FFFF00000000"
                                         << "#ff0000";
        QTest::newRow("one digit") << "F"
                                   << "#0f0000";
        QTest::newRow("leading zeros dropped") << "0F000F000F00"
                                               << "#f0f0f0";
    }

    void legacyColors()
    {
        QFETCH(QString, value);
        QFETCH(QString, color);
        QCOMPARE(ParseLegacyColor(value), std::optional<QString>(color));
    }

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
        QTRY_VERIFY(!view.Loading());
        QTextCursor cursor(view.document());
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("x"));
        QCOMPARE(cursor.charFormat().foreground().color(), color);
        QCOMPARE(view.PageSource(),
                 QString::fromLatin1("<html><body>" + markup + "</body></html>\r\n"));
        view.Navigate(QStringLiteral("about:blank"));
        QVERIFY(view.document()->isEmpty());
    }

    // The view's document against Qt's reader given the whole page at once: the same characters
    // in the same formats, line breaks read as line ends.
    void viewTakesPagesInPiecesAsOneReading_data()
    {
        QTest::addColumn<QByteArray>("body");
        const QByteArray line = "<font color=00FF00>Un&#160;texte</font>&#160;et&#160;&#124;"
                                "<br><font color=ff4080>vert</font>&#160;caf\xE9 &#128512;\r\n";
        QTest::newRow("the start text") << QByteArray("<font color=00FF00>Color</font><br>lol\r\n");
        QTest::newRow("blanks") << QByteArray("\r\n a \t\r\n b<br> \r\nc&#160; <br><br>");
        QTest::newRow("own markup, many pieces") << line.repeated(3000);
        // A color open where a long line goes on in a piece of its own, and never closed.
        QTest::newRow("a long line in one color, over pieces, never closed")
            << "<font color=00ff00>" + QByteArray("m&#160;").repeated(30000);
        QTest::newRow("markup across pieces")
            << "<b>" +
                   QByteArray("gras <i>it</i> <font color=00ff00>v<br>e</font>rt &amp;<br>\r\n")
                       .repeated(2000) +
                   "</b>fin";
        QTest::newRow("a long line of markup")
            << QByteArray("<u>long</u> <font color=123456>ligne</font> &lt;x&gt; ").repeated(3000);
        QTest::newRow("other markup far into the page, a color open across it")
            << QByteArray("<font color=00ff00>a<br>b</font>&#160;c<br>").repeated(3000) +
                   "<font color=ff0000>r<br>s x<b> gras</b> y<br>u</font>" +
                   QByteArray("d&#160;<font color=0000ff>e</font><br>").repeated(3000);
        QTest::newRow("nested too deep far into the page, a color open across the cut")
            << QByteArray("<font color=00ff00>a<br>b</font>&#160;c<br>").repeated(3000) +
                   "<font color=ff0000>r<br>s" + QByteArray("<span>").repeated(300) +
                   "x<b> gras</b> y<br>u</font>" +
                   QByteArray("d&#160;<font color=0000ff>e</font><br>").repeated(3000);
        QTest::newRow("references of no character, and of other forms")
            << QByteArray("a&#55296;b&#0;c&#1114112;d&#x41;e&#65;f&#128512;");
        // Qt's reader reads a reference to a blank of any kind but a no-break one as a blank,
        // one to a paragraph's end as a line break, and 128 to 159 as Windows-1252 does.
        QTest::newRow("references of blanks, line ends and Windows-1252's characters")
            << QByteArray("a&#13;&#10;b &#9; c&#32;&#32;d<br>&#10;e&#8232;f &#8233; g&#12;"
                          "&#8200;&#12288;h&#160;&#8239;i&#133;&#128;&#129;&#159;"
                          "<font color=00ff00>j&#10;</font>&#10;<font color=ff0000>&#8233;k</font>"
                          "&#13;&#64976;l&#11;m\r\n")
                   .repeated(300);
        QTest::newRow("unclosed elements") << QByteArray("<a color=''>x").repeated(3000);
        QTest::newRow("a long table")
            << "<table>" + QByteArray("<tr><td>case un</td><td>deux</td></tr>").repeated(3000) +
                   "</table>";
        QTest::newRow("an attribute holding a tag's end")
            << QByteArray("<a title=\"a>b\">lien</a> et <a title='c>d'>l'autre</a><br>")
                   .repeated(500);
        QTest::newRow("a long style block")
            << "<style>" +
                   QByteArray("/* une règle de plus */ i { color: #00ff00 }\r\n").repeated(300) +
                   "b { color: #ff0000 }</style>" +
                   QByteArray("<b>rouge</b> <i>vert</i><br>").repeated(200);
        QTest::newRow("one element open over a long page")
            << "<b>" + QByteArray("mot gras<br>\r\n").repeated(20000);
        // Nested beyond any real page: in pieces, which read as the whole.
        const QByteArray deep = QByteArray("<span>").repeated(300);
        QTest::newRow("nested beyond any real page, an element open across its pieces")
            << deep + "<b>" + QByteArray("mot gras ").repeated(3000) + "</b> fin";
        // Nested too deep for Qt's reader to take whole: in pieces, which read as the whole.
        QTest::newRow("nested too deep, markup across pieces")
            << deep + "<b>" +
                   QByteArray("gras <i>it</i> <font color=00ff00>v<br>e</font>rt &amp;<br>\r\n")
                       .repeated(2000) +
                   "</b>fin";
        QTest::newRow("nested too deep, a long line of markup")
            << deep + QByteArray("<u>long</u> <font color=123456>ligne</font> &lt;x&gt; ")
                          .repeated(3000);
        QTest::newRow("a character of marks behind a long run of another format")
            << "<b>" + QByteArray(8000, 'x') + "</b>e" + QByteArray("&#769;").repeated(3000);
        QTest::newRow("a long line of foreign markup")
            << QByteArray("<span>mot</span><i>penché</i> ").repeated(4000);
        // What the user typed is part of the page: the converter's pages of texts that hold
        // markup, spaces and all turned into its references.
        const auto converted = [](const std::string& text) {
            const std::string fragment = *ConvertCodesToHtml(text, {});
            return QByteArray(fragment.data(), static_cast<qsizetype>(fragment.size()));
        };
        QTest::newRow("typed: an attribute holding a tag's end")
            << converted("<a title=\"a>b\">lien</a> |cFFFF0000rouge|r");
        QTest::newRow("typed: a long style block") << converted(
            "<style>/*" + std::string(6000, 'x') + "*/b{color:red}</style><b>rouge</b>");
        QTest::newRow("typed: a long style block, no blanks") << converted(
            "<style>" + std::string(6000, '\n') + "b{color:red}</style><b>rouge</b>|n");
        QTest::newRow("typed: deep markup")
            << converted(std::string(300 * 6, ' ') + "<b title=\"x>y\">gras</b>");
        QTest::newRow("typed: nested beyond, with an attribute holding a tag's end")
            << converted([] {
                   std::string text;
                   for (int i = 0; i < 300; ++i) {
                       text += "<span>";
                   }
                   return text + "<a title=\"a>b\">lien</a> |cFF00FF00vert|r fin";
               }());
        QTest::newRow("typed: nested beyond, with a long style block") << converted([] {
            std::string text;
            for (int i = 0; i < 300; ++i) {
                text += "<span>";
            }
            return text + "<style>/*" + std::string(8000, 'x') +
                   "*/b{color:red}</style><b>rouge</b>";
        }());
        // Markup soup: elements Qt knows nested at random, attributes with ">" and quotes,
        // comments, style blocks, tables, long lines.
        std::mt19937 random(20);
        const QByteArray parts[] = {"<b>",
                                    "</b>",
                                    "<i>",
                                    "</i>",
                                    "<u>",
                                    "</u>",
                                    "<font color=ff0000>",
                                    "<font color=\"#00f\">",
                                    "</font>",
                                    "<p>",
                                    "</p>",
                                    "<div>",
                                    "</div>",
                                    "<span>",
                                    "</span>",
                                    "<table><tr><td>",
                                    "</td><td>",
                                    "</td></tr></table>",
                                    "<br>",
                                    "<a title=\"x>y\" href='z'>",
                                    "</a>",
                                    "<!-- <b> -->",
                                    "<style>u { color: #123456 }</style>",
                                    "&amp;",
                                    "&#160;",
                                    "&lt;",
                                    "mot ",
                                    "autre",
                                    " ",
                                    "\r\n",
                                    "|",
                                    "é"};
        std::uniform_int_distribution<std::size_t> part(0, std::size(parts) - 1);
        for (int page = 0; page < 12; ++page) {
            QByteArray body;
            while (body.size() < 30000) {
                body += parts[part(random)];
                if (part(random) == 0) {
                    body += QByteArray("long", 4).repeated(3000);
                }
            }
            QTest::newRow(qPrintable(QStringLiteral("markup soup %1").arg(page))) << body;
        }
    }

    void viewTakesPagesInPiecesAsOneReading()
    {
        QFETCH(QByteArray, body);
        const QByteArray page = "<html><body marginheight=0 marginwidth=0 leftmargin=0 "
                                "topmargin=0 rightmargin=0 bottommargin=0>\r\n" +
                                body + "\r\n</body></html>\r\n";
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("lol.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page);
        file.close();
        HtmlView view;
        QSignalSpy loaded(&view, &HtmlView::loaded);
        view.Navigate(path);
        if (view.Loading()) {
            QVERIFY(loaded.wait(20000));
        }
        // The colors of the lines not yet in sight wait beside the text: all put in, the
        // document reads as Qt's reading.
        auto* document = qobject_cast<PageDocument*>(view.document());
        QVERIFY(document);
        document->PutColorsIn(0, document->characterCount());
        QTextDocument reference;
        reference.setHtml(TranslateLegacyColors(DecodeWindows1252(page)));
        QCOMPARE(Formatted(view.document()), Formatted(&reference));
        // Every line in a block of its own, beside the pieces of long ones: where Qt's reader
        // breaks a line inside a block, laying out the block would cost for all its lines.
        int lines = 0;
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            lines += ContinuesPageLine(block) ? 0 : 1;
        }
        // (A page nested too deep goes in as Qt's reader gives its pieces.)
        if (!QByteArray(QTest::currentDataTag()).startsWith("nested too deep")) {
            QCOMPARE(lines, reference.blockCount() +
                                reference.toRawText().count(QChar(QChar::LineSeparator)));
        }
        // No piece starts inside what the user sees as one character.
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            if (ContinuesPageLine(block)) {
                const QChar first = block.text().at(0);
                QVERIFY(!first.isLowSurrogate() && !first.isMark());
            }
        }
        // And no block is long enough for its layout to hold up the window.
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            QVERIFY2(block.length() < 3 * kPagePieceLength, qPrintable(block.text().left(40)));
        }
    }

    void aNewPageStopsTheOneBeingTakenIn()
    {
        QTemporaryDir directory;
        const QString first = directory.filePath(QStringLiteral("first.html"));
        const QString second = directory.filePath(QStringLiteral("second.html"));
        const QString foreign = directory.filePath(QStringLiteral("foreign.html"));
        for (const auto& [path, page] :
             {std::pair{first, OwnPage(QByteArray("premier<br>").repeated(50000))},
              std::pair{second, OwnPage("second")},
              std::pair{foreign,
                        "<html><body><b>" + QByteArray("autre<br>").repeated(50000) + "</b>"}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(page);
        }
        HtmlView view;
        QFont font = view.font();
        font.setPointSize(17);
        view.setFont(font);
        view.Navigate(first);
        QVERIFY(view.Loading());
        QVERIFY(view.document()->toPlainText().startsWith(QStringLiteral("premier")));
        // The long page's document goes at the next turn, not while the new page comes in.
        const QPointer<QTextDocument> old = view.document();
        view.Navigate(second);
        QVERIFY(!view.Loading());
        QVERIFY(old);
        QVERIFY(old != view.document());
        // The page's body has no margins: neither has any document of the view.
        QCOMPARE(view.document()->documentMargin(), 0.0);
        QCOMPARE(old->documentMargin(), 0.0);
        // Taking a page in leaves nothing to undo, and holds no history of it.
        QVERIFY(!view.document()->isUndoRedoEnabled());
        // A font set on the view before the pages reaches their new documents too.
        QCOMPARE(view.document()->defaultFont().pointSize(), 17);
        QTest::qWait(20);
        QVERIFY(!old);
        QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("second"));

        // A page read whole by Qt's reader while the view has gone on to another is dropped.
        QSignalSpy loaded(&view, &HtmlView::loaded);
        view.Navigate(foreign);
        QVERIFY(view.Loading());
        view.Navigate(second);
        QCOMPARE(loaded.count(), 1);
        QTest::qWait(500);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("second"));
    }

    // What decides how a page is read: a page of the program's own start but not its end is
    // not its own, and nesting inside a comment is no nesting.
    void pagesThatLookAlikeAreReadAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("readWhole"); // by Qt's reader, on a thread of its own
        QTest::newRow("the program's own start, no end")
            << QByteArray(kPageStart.data(), static_cast<qsizetype>(kPageStart.size())) +
                   "\r\n<font color=00FF00>x</font>"
            << true;
        QTest::newRow("nesting in a comment only")
            << "<html><body><!--" + QByteArray("<span>").repeated(300) + "--><b>gras</b>" << true;
        QTest::newRow("nesting too deep")
            << "<html><body>" + QByteArray("<span>").repeated(300) + "<b>gras</b>" << false;
    }
    void pagesThatLookAlikeAreReadAsTheyAre()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, readWhole);
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("lol.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(page);
        file.close();
        HtmlView view;
        view.Navigate(path);
        // A small page of the program's own, or read in pieces, is in at once.
        QCOMPARE(view.Loading(), readWhole);
        QTRY_VERIFY(!view.Loading());
        QTextDocument reference;
        reference.setHtml(TranslateLegacyColors(DecodeWindows1252(page)));
        QCOMPARE(Formatted(view.document()), Formatted(&reference));
    }

    void viewCopiesALongLineAsOneLine()
    {
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("long.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><b>" + QByteArray("mot ").repeated(10000) +
                   "</b><br>fin</body></html>");
        file.close();
        HtmlView view;
        view.Navigate(path);
        QTRY_VERIFY(!view.Loading());
        QVERIFY2(view.document()->blockCount() > 3, // the line goes on in blocks of its own
                 qPrintable(QString::number(view.document()->blockCount())));
        view.selectAll();
        view.copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.count(u'\n'), 1);
        QVERIFY(copied.endsWith(QStringLiteral("\nfin")));
        QCOMPARE(QString(copied).remove(u'\n'), view.document()->toPlainText().remove(u'\n'));
        // The rich copy keeps the bold and has the line end in one place too.
        const QString html = QGuiApplication::clipboard()->mimeData()->html();
        QVERIFY(html.contains(QStringLiteral("font-weight")));
        QCOMPARE(html.count(QStringLiteral("<p ")) + html.count(QStringLiteral("<br")), 2);
        // A screen reader reads the same one line, its offsets those of the text.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface* reader = accessible->textInterface();
        QCOMPARE(reader->characterCount(), copied.size());
        QCOMPARE(reader->text(0, reader->characterCount()), copied);
        reader->setCursorPosition(copied.size() - 2);
        QCOMPARE(reader->cursorPosition(), copied.size() - 2);
        QCOMPARE(reader->text(reader->cursorPosition(), copied.size()), QStringLiteral("in"));
        QVERIFY(!accessible->editableTextInterface());
    }

    // A page of no colors of its own reads as in a browser, dark text on white, even in a dark
    // theme; a copy of all of it is its text, without the blank its last line end reads as.
    void viewShowsAPageAsABrowserInADarkTheme()
    {
        const QPalette before = QGuiApplication::palette();
        QPalette dark = before;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        QGuiApplication::setPalette(dark);
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("lol.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "<html><body>\r\nun <font color=0000C0>texte</font><br>lol\r\n</body></html>\r\n");
        file.close();
        HtmlView view;
        view.resize(300, 120);
        view.Navigate(path);
        QTRY_VERIFY(!view.Loading());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shot = view.viewport()->grab().toImage();
        QGuiApplication::setPalette(before);
        QCOMPARE(shot.pixelColor(shot.width() - 5, shot.height() - 5), QColor(Qt::white));
        QCOMPARE(view.palette().color(QPalette::Text), QColor(Qt::black));
        view.selectAll();
        view.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("un texte\nlol"));
        // A selection that ends before the page's end keeps its own last character.
        QTextCursor part(view.document());
        part.setPosition(1);
        part.setPosition(3, QTextCursor::KeepAnchor);
        view.setTextCursor(part);
        view.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("n "));
    }

    // The program's own pages, their colors put in only as they come into sight, against the
    // same pages read whole by Qt's reader: the same text, the same pixels at the top, the middle
    // and the end, the same selection drawn, the same copies, the same finds, the same text read
    // out.
    void ownPagesShowAsQtReadsThem_data()
    {
        QTest::addColumn<std::string>("text");
        const auto repeated = [](const std::string& piece, std::size_t size) {
            std::string text;
            while (text.size() < size) {
                text += piece;
            }
            return text;
        };
        QTest::newRow("coded lines, far beyond the first screen") << repeated(
            "|cFF00FF00Un texte|r et la suite |n|cff4080C0vert|r du message\r\n", 40000);
        QTest::newRow("colors nested, one never closed") << repeated(
            "|cFFFF0000rouge |cFF00FF00vert|r encore rouge|r noir |cFF0000FFbleu|n", 30000);
        QTest::newRow("a color over line breaks")
            << repeated("|cFF0000FFbleu|nsur|n|ntrois lignes|r et|cFFFFFF00 jaune|n|r", 30000);
        QTest::newRow("blanks, empty lines, pipes")
            << repeated("|n|n   |n a  \t b |n|c12|r|cFFGG0000x|r ||n\r\n\r\n", 30000);
        QTest::newRow("typed references and characters of several units") << repeated(
            "|cFF00FF00a&#13;&#10;b|r&#8233;c&#64976;d &#38; &#128512;|cFFFF0000e\xCC\x81|r "
            "caf\xC3\xA9 \xE2\x82\xAC|n",
            30000);
        // (A typed tag with a blank in it is no longer a tag: its blank is written &#160;.)
        QTest::newRow("typed markup of the program's own")
            << repeated("vert<br></font> |cFFFF0000rouge<br>|r</font>&#160;x&#124;|n", 30000);
        QTest::newRow("a line longer than a piece in one color")
            << "|cFF00FF00" + repeated("mot vert ", 150000) + "|r|nfin";
        QTest::newRow("a line longer than a piece, in colors")
            << repeated("|cFF00FF00mot|r |cFFFF00FFautre|r ", 60000) + "|nfin";
    }

    void ownPagesShowAsQtReadsThem()
    {
        QFETCH(std::string, text);
        const QByteArray page = PageOfText(text);
        QTemporaryDir directory;
        // Behind the page's end, a comment leaves the page as it was but for its reader.
        const QString own = Written(directory, QStringLiteral("lol.html"), page);
        const QString read = Written(directory, QStringLiteral("qt.html"), page + "<!-- -->");
        QVERIFY(!own.isEmpty() && !read.isEmpty());
        HtmlView view;
        HtmlView reference;
        for (HtmlView* each : {&view, &reference}) {
            each->resize(345, 113);
            each->show();
            QVERIFY(QTest::qWaitForWindowExposed(each));
        }
        view.Navigate(own);
        // Read as the program's own: the first screen is in at once.
        QVERIFY(!view.document()->isEmpty());
        QSignalSpy readWhole(&reference, &HtmlView::loaded);
        reference.Navigate(read);
        QVERIFY(reference.Loading()); // Qt's reader, on a thread of its own
        QVERIFY(readWhole.wait(20000));
        QTRY_VERIFY(!view.Loading());
        // Colors put in change no character: the text never changes for those who listen.
        QSignalSpy changes(&view, &QPlainTextEdit::textChanged);

        TextPositions& shown = view.AccessiblePositions();
        TextPositions& expected = reference.AccessiblePositions();
        QCOMPARE(shown.TextLength(), expected.TextLength());
        QCOMPARE(shown.TextBetween(0, shown.TextLength()),
                 expected.TextBetween(0, expected.TextLength()));
        // A line longer than a piece is cut where each reader's pieces end: what is drawn
        // beyond the first screen then differs by where the long line goes on.
        const bool samePieces = view.document()->blockCount() == reference.document()->blockCount();
        const auto grab = [](HtmlView& each) { return each.viewport()->grab().toImage(); };
        // Every screen, from the top to the end. The scroll bar for the width grows with the
        // widest line laid out so far: once both have been through every line, it has the same
        // reach.
        const auto screens = [&grab](HtmlView& each) {
            QList<QImage> images;
            QScrollBar* bar = each.verticalScrollBar();
            for (int value = 0;; value += bar->pageStep()) {
                bar->setValue(value);
                images.append(grab(each));
                QCoreApplication::processEvents();
                if (value >= bar->maximum()) {
                    return images;
                }
            }
        };
        if (samePieces) {
            screens(view);
            screens(reference);
            QCOMPARE(view.horizontalScrollBar()->maximum(),
                     reference.horizontalScrollBar()->maximum());
            QCOMPARE(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
            const QList<QImage> drawn = screens(view);
            const QList<QImage> expectedScreens = screens(reference);
            QCOMPARE(drawn.size(), expectedScreens.size());
            for (qsizetype i = 0; i < drawn.size(); ++i) {
                QVERIFY2(drawn[i] == expectedScreens[i], qPrintable(QString::number(i)));
            }
        }

        // A word double-clicked in the last screen: the same word, drawn selected the same,
        // copied by the keyboard the same, in the same colors.
        QStringList copies;
        QList<QImage> selected;
        std::vector<std::pair<QString, QString>> copied;
        for (HtmlView* each : {&view, &reference}) {
            each->verticalScrollBar()->setValue(each->verticalScrollBar()->maximum());
            grab(*each);
            QCoreApplication::processEvents();
            const QPoint word(12, each->viewport()->height() - 2 * each->fontMetrics().height());
            QTest::mouseDClick(each->viewport(), Qt::LeftButton, {}, word);
            copies.append(each->textCursor().selectedText());
            selected.append(grab(*each));
            QTest::keyClick(each, Qt::Key_C, Qt::ControlModifier);
            copied.push_back(Clipboard());
        }
        QCOMPARE(copies[0], copies[1]);
        QCOMPARE(copied[0], copied[1]);
        if (samePieces) {
            QCOMPARE(selected[0], selected[1]);
        }
        // The whole page copied: the same text, in the same colors.
        copied.clear();
        for (HtmlView* each : {&view, &reference}) {
            each->selectAll();
            QTest::keyClick(each, Qt::Key_C, Qt::ControlModifier);
            copied.push_back(Clipboard());
        }
        QCOMPARE(copied[0], copied[1]);

        // A find from the end back to the start meets the same places.
        if (samePieces) {
            QList<int> found[2];
            int side = 0;
            for (HtmlView* each : {&view, &reference}) {
                each->moveCursor(QTextCursor::End);
                while (found[side].size() < 50 &&
                       each->find(QStringLiteral("e"), QTextDocument::FindBackward)) {
                    found[side].append(each->textCursor().selectionStart());
                }
                ++side;
            }
            QCOMPARE(found[0], found[1]);
        }

        // A screen reader reads the same characters at the same offsets.
        QAccessibleTextInterface* reader =
            QAccessible::queryAccessibleInterface(&view)->textInterface();
        QAccessibleTextInterface* readerOfReference =
            QAccessible::queryAccessibleInterface(&reference)->textInterface();
        QVERIFY(reader && readerOfReference);
        QCOMPARE(reader->characterCount(), readerOfReference->characterCount());
        const int middle = reader->characterCount() / 2;
        QCOMPARE(reader->text(middle, middle + 200), readerOfReference->text(middle, middle + 200));
        QCOMPARE(changes.count(), 0);
    }

    void windows1252KeepsEveryCharacter()
    {
        QCOMPARE(DecodeWindows1252("\xE9\x80\x81"), QStringLiteral("é€\u0081"));
    }
};

QTEST_MAIN(PageViewTest)
#include "page_view_test.moc"
