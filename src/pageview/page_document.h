#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRgb>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <vector>

namespace tintomat {

// How the view's documents are set up: font, text options, margins.
struct PageLook
{
    QFont font;
    QTextOption options;
    qreal margin = 0;

    static PageLook Of(const QTextDocument* document);
};

// A document of the view: it fetches nothing a page refers to, neither from the network nor
// from disk, and it is laid out as plain text is, block by block.
//
// The colors of a page of the program's own wait beside its text until they are wanted: a
// document costs for every change of format as much as for a line, and a page of colored text
// changes format several times a line. What is in sight, what is copied, gets its colors put in
// first; until then the characters stand in the document's plain format.
class PageDocument : public QTextDocument
{
    Q_OBJECT
public:
    // A document of that look, without undo.
    explicit PageDocument(const PageLook& look, QObject* parent = nullptr);

    // Lays it out as the view does, plain text block by block. Only on the window's thread:
    // a layout measures text with fonts, which belong to the thread that loads them.
    void LayOutAsPlainText();

    // The color of the characters between two positions of the document, in plain format now,
    // to be put in when wanted. Given in the order of the text, never across a block's end.
    void AddWaitingColor(int from, int to, QRgb color);
    // Puts in the colors still waiting between two positions, and those of the runs of color
    // that reach into them: the document's formats there are then the page's.
    void PutColorsIn(int from, int to);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The format of the characters of a color.
    const QTextCharFormat& FormatOf(QRgb color);

    struct WaitingColor
    {
        int from;
        int to;
        QRgb color;
        bool in;
    };
    std::vector<WaitingColor> waiting_;
    std::size_t stillWaiting_ = 0;
    QHash<QRgb, QTextCharFormat> formats_;
};

// A page of markup other than the program's own, as Qt's reader reads the whole of it, its long
// lines then cut into pieces. Takes seconds for megabytes: it runs off the window's thread, on a
// document no other thread sees until it is returned, and that is laid out only once there.
std::unique_ptr<PageDocument> ReadAsQtReadsIt(const QByteArray& page, const PageLook& look);

} // namespace tintomat
