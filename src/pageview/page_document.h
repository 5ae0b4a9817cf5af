#pragma once

#include <QByteArray>
#include <QFont>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QVariant>
#include <memory>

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
class PageDocument : public QTextDocument
{
    Q_OBJECT
public:
    // A document of that look, without undo.
    explicit PageDocument(const PageLook& look, QObject* parent = nullptr);

    // Lays it out as the view does, plain text block by block. Only on the window's thread:
    // a layout measures text with fonts, which belong to the thread that loads them.
    void LayOutAsPlainText();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// A page of markup other than the program's own, as Qt's reader reads the whole of it, its long
// lines then cut into pieces. Takes seconds for megabytes: it runs off the window's thread, on a
// document no other thread sees until it is returned, and that is laid out only once there.
std::unique_ptr<PageDocument> ReadAsQtReadsIt(const QByteArray& page, const PageLook& look);

} // namespace tintomat
