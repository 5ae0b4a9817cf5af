#include "page_pieces.h"

#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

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
        // Every cut of the block found in one reading of its text, then made from its end, so
        // that the places before stay where they were.
        const QString text = block.text();
        std::vector<int> cuts;
        for (int from = 0; (from = PieceEnd(text, from)) < text.size();) {
            cuts.push_back(from);
        }
        const QTextBlockFormat piece = PieceFormat(block.blockFormat());
        const int start = block.position();
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            cursor.setPosition(start + *cut);
            cursor.insertBlock(piece, cursor.charFormat());
        }
        // The pieces just made are short: go on behind the last.
        block = document->findBlock(start + static_cast<int>(text.size()) +
                                    static_cast<int>(cuts.size()) - 1);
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
