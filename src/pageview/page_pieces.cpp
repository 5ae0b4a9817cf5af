#include "page_pieces.h"

#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace tintomat {

namespace {

constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

QTextBlockFormat PieceFormat(QTextBlockFormat format)
{
    format.setProperty(kContinuesLine, true);
    return format;
}

// Where a piece of a long block's text that starts at `from` ends: at the last boundary between
// two characters as the user sees them, never inside a surrogate pair.
int PieceEnd(const QString& text, int from)
{
    const int longest = from + static_cast<int>(kPagePieceLength);
    if (text.size() <= longest) {
        return static_cast<int>(text.size());
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  QStringView(text).sliced(from, longest + 1 - from).toString());
    graphemes.setPosition(longest - from);
    const int boundary = graphemes.isAtBoundary()
                             ? longest - from
                             : static_cast<int>(graphemes.toPreviousBoundary());
    if (boundary > 0) {
        return from + boundary;
    }
    return text[longest - 1].isHighSurrogate() && text[longest].isLowSurrogate() ? longest - 1
                                                                                 : longest;
}

} // namespace

bool ContinuesPageLine(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().hasProperty(kContinuesLine);
}

void ContinueInNewPiece(QTextCursor& cursor, const QTextCharFormat& format)
{
    cursor.insertBlock(PieceFormat(QTextBlockFormat()), format);
}

void CutIntoPieces(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= kPagePieceLength) {
            continue;
        }
        const QString text = block.text();
        const int end = PieceEnd(text, 0);
        if (end >= text.size()) {
            continue;
        }
        // The rest goes on in a block of the same format, marked; it is cut in its turn.
        cursor.setPosition(block.position() + end);
        cursor.insertBlock(PieceFormat(block.blockFormat()), cursor.charFormat());
    }
    cursor.endEditBlock();
}

QTextDocumentFragment WholeLines(const QTextCursor& selection)
{
    // The fragment keeps the blocks' marks.
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(selection.selection());
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        while (ContinuesPageLine(block.next())) {
            QTextCursor(block.next()).deletePreviousChar();
        }
    }
    return QTextDocumentFragment(&copy);
}

int PageDocumentPosition(const QTextDocument* document, qsizetype textPosition)
{
    qsizetype lineStart = 0; // the text position where the block's text starts
    QTextBlock block = document->begin();
    for (;;) {
        const QTextBlock next = block.next();
        const qsizetype length = block.length() - 1;
        if (textPosition <= lineStart + length || !next.isValid()) {
            return block.position() + static_cast<int>(std::min(textPosition - lineStart, length));
        }
        lineStart += length + (ContinuesPageLine(next) ? 0 : 1);
        block = next;
    }
}

qsizetype PageTextPosition(const QTextDocument* document, int documentPosition)
{
    qsizetype breaks = 0;
    for (QTextBlock block = document->begin().next();
         block.isValid() && block.position() <= documentPosition; block = block.next()) {
        breaks += ContinuesPageLine(block) ? 1 : 0;
    }
    return documentPosition - breaks;
}

qsizetype PageTextPositions::TextLength() const
{
    return PageTextPosition(view_->document(), view_->document()->characterCount() - 1);
}

QString PageTextPositions::TextBetween(qsizetype from, qsizetype to) const
{
    QTextCursor selection(view_->document());
    selection.setPosition(DocumentPosition(from));
    selection.setPosition(DocumentPosition(to), QTextCursor::KeepAnchor);
    return WholeLines(selection).toPlainText();
}

int PageTextPositions::DocumentPosition(qsizetype textPosition) const
{
    return PageDocumentPosition(view_->document(), textPosition);
}

qsizetype PageTextPositions::TextPosition(int documentPosition) const
{
    return PageTextPosition(view_->document(), documentPosition);
}

} // namespace tintomat
