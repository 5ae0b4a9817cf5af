#include "page_document.h"

#include "legacy_color.h"
#include "page_pieces.h"
#include "windows1252.h"

#include <QImage>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

namespace tintomat {

PageLook PageLook::Of(const QTextDocument* document)
{
    return {document->defaultFont(), document->defaultTextOption(), document->documentMargin()};
}

PageDocument::PageDocument(const PageLook& look, QObject* parent) : QTextDocument(parent)
{
    setDefaultFont(look.font);
    setDefaultTextOption(look.options);
    setDocumentMargin(look.margin);
    setUndoRedoEnabled(false);
}

void PageDocument::LayOutAsPlainText()
{
    setDocumentLayout(new QPlainTextDocumentLayout(this));
}

void PageDocument::AddWaitingColor(int from, int to, QRgb color)
{
    if (to > from) {
        waiting_.push_back({from, to, color, false});
        ++stillWaiting_;
    }
}

void PageDocument::PutColorsIn(int from, int to)
{
    if (stillWaiting_ == 0) {
        return;
    }
    auto run = std::upper_bound(
        waiting_.begin(), waiting_.end(), from,
        [](int position, const WaitingColor& color) { return position < color.to; });
    // No character changes: no one is told that the text did, neither the view's listeners nor
    // a screen reader. The layout still hears of it, and draws the lines again.
    const QSignalBlocker quiet(this);
    QTextCursor cursor(this);
    bool editing = false;
    for (; run != waiting_.end() && run->from < to; ++run) {
        if (run->in) {
            continue;
        }
        // One edit for all of them: the layout and the view hear of one change.
        if (!editing) {
            cursor.beginEditBlock();
            editing = true;
        }
        cursor.setPosition(run->from);
        cursor.setPosition(run->to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(FormatOf(run->color));
        run->in = true;
        --stillWaiting_;
    }
    if (editing) {
        cursor.endEditBlock();
    }
    if (stillWaiting_ == 0) {
        waiting_ = {};
    }
}

const QTextCharFormat& PageDocument::FormatOf(QRgb color)
{
    // A page uses a few colors over and over: the document finds a format it was given before
    // faster than one made anew.
    auto found = formats_.find(color);
    if (found == formats_.end()) {
        QTextCharFormat format;
        format.setForeground(QColor::fromRgb(color));
        found = formats_.insert(color, format);
    }
    return *found;
}

QVariant PageDocument::loadResource(int type, const QUrl&)
{
    // Images, style sheets and other pages stay where they are. The answer must be an empty
    // value, not no value: for no value the document would read a local file itself.
    switch (type) {
    case QTextDocument::ImageResource:
        return QImage();
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
        return QString();
    default:
        return QByteArray();
    }
}

std::unique_ptr<PageDocument> ReadAsQtReadsIt(const QByteArray& page, const PageLook& look)
{
    auto document = std::make_unique<PageDocument>(look);
    {
        PageDocument read(look);
        // Qt's reader knows colors only with "#"; the page's time read them without.
        read.setHtml(TranslateLegacyColors(DecodeWindows1252(page)));
        CopyLineByLine(read, document.get());
    }
    return document;
}

} // namespace tintomat
