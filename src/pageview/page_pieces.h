#pragma once

#include "widgets/accessible_text.h"

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

class QPlainTextEdit;

namespace tintomat {

// Qt lays out a document block by block, each as a whole, and again each time it grows: the
// view holds a line of a page longer than kPagePieceLength UTF-16 units in several blocks, its
// pieces, each but the first marked as continuing the line before it. This file alone knows how
// a piece is marked; what it gives out is the page's lines whole and positions in them.
inline constexpr qsizetype kPagePieceLength = 8192;

// Whether a block of the view's document continues the line of the block before it.
bool ContinuesPageLine(const QTextBlock& block);
// Goes on with the line at the cursor's end in a block of its own.
void ContinueInNewPiece(QTextCursor& cursor, const QTextCharFormat& format);
// Writes a finished document into an empty one of the view's, its characters in their formats,
// every line in a block of its own as the view holds the program's own pages (a block laid out
// costs for all of its lines), a line longer than a piece cut into pieces between two characters
// as the user sees them. Written at the end only, which costs the least.
void CopyLineByLine(const QTextDocument& from, QTextDocument* into);

// The selection with the pieces of each line joined: the lines as the page has them.
QTextDocumentFragment WholeLines(const QTextCursor& selection);

// A position of the page's text, each line break one character and no break between pieces,
// in the document, and back.
int PageDocumentPosition(const QTextDocument* document, qsizetype textPosition);
qsizetype PageTextPosition(const QTextDocument* document, int documentPosition);

// The text of the page a view shows, and positions in it, for screen readers.
class PageTextPositions final : public TextPositions
{
public:
    explicit PageTextPositions(QPlainTextEdit* view) : view_(view) {}

    qsizetype TextLength() const override;
    QString TextBetween(qsizetype from, qsizetype to) const override;
    int DocumentPosition(qsizetype textPosition) const override;
    qsizetype TextPosition(int documentPosition) const override;
    void Replace(qsizetype, qsizetype, const QString&) override {}

private:
    QPlainTextEdit* view_;
};

} // namespace tintomat
