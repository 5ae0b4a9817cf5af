#include "page_document.h"

#include "legacy_color.h"
#include "page_pieces.h"
#include "windows1252.h"

#include <QImage>
#include <QPlainTextDocumentLayout>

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
