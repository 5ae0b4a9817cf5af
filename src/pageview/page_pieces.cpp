/*
 * Spreads a long line of a page over several blocks, and hides that split again when text is taken
 * out. A block that goes on with a line carries a mark in its block format: CopyLineByLine and
 * ContinueInNewPiece set it through PieceFormat, and ContinuesPageLine reads it for WholeLines and
 * the position mappings. A block inserted without the mark counts as a new line of the page.
 */
#include "page_pieces.h"

#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace tintomat {

namespace {

// Only the presence of this property is tested, so a block with it set to false would still count
// as marked.
constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

QTextBlockFormat PieceFormat(QTextBlockFormat format)
{
    format.setProperty(kContinuesLine, true);
    return format;
}

} // namespace

bool ContinuesPageLine(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().hasProperty(kContinuesLine);
}

void ContinueInNewPiece(QTextCursor& cursor, const QTextCharFormat& format)
{
    // Apart from the mark the piece has a default block format, while LineWriter repeats the
    // format of the line it cuts.
    cursor.insertBlock(PieceFormat(QTextBlockFormat()), format);
}

namespace {

// Writes a document at its end, line by line: each line a block of its own, a line longer than
// a piece cut into pieces.
class LineWriter
{
public:
    explicit LineWriter(QTextDocument* into) : cursor_(into) {}

    // Keeps lineLength_, the UTF-16 units in the current block, at or below kPagePieceLength. With
    // that limit as L, plain text of 2L + 5 units on a new line becomes blocks of L, L and 5, the
    // last two marked; exactly L units stay in one block.
    void Add(QStringView text, const QTextCharFormat& format)
    {
        while (lineLength_ + text.size() > kPagePieceLength) {
            const int cut = Cut(text);
            if (cut > 0) {
                cursor_.insertText(text.first(cut).toString(), format);
            }
            cursor_.insertBlock(PieceFormat(line_), format);
            lineLength_ = 0;
            text = text.sliced(cut);
        }
        if (!text.isEmpty()) {
            cursor_.insertText(text.toString(), format);
            lineLength_ += text.size();
        }
    }

    void NewLine(const QTextBlockFormat& line, const QTextCharFormat& format, bool first)
    {
        // Kept for the pieces Add may still cut from this line, so that they look like its start.
        line_ = line;
        // A new document already holds one empty block. The first line takes it over; inserting
        // another would leave a blank line on top.
        if (first) {
            cursor_.setBlockFormat(line);
            cursor_.setBlockCharFormat(format);
        } else {
            cursor_.insertBlock(line, format);
        }
        lineLength_ = 0;
    }

private:
    // How much of `text` still fits the piece, up to a boundary between two characters as the
    // user sees them; all of what fits when the piece is empty and no boundary lies there.
    int Cut(QStringView text) const
    {
        const int fits = static_cast<int>(kPagePieceLength - lineLength_);
        // The unit behind the limit is included because the end of a string always counts as a
        // boundary. Add calls only when the text is longer than what fits, so that unit exists.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                      text.first(fits + 1).toString());
        graphemes.setPosition(fits);
        const int boundary =
            graphemes.isAtBoundary() ? fits : static_cast<int>(graphemes.toPreviousBoundary());
        // Zero sends the whole text to a new piece. It is returned only when the current piece
        // holds something, and Add then resets lineLength_, so the next round has the full room.
        // The max covers the -1 for no earlier boundary.
        if (boundary > 0 || lineLength_ > 0) {
            return std::max(boundary, 0);
        }
        // A single character longer than a piece has to be split somewhere, but not between the
        // halves of a surrogate pair.
        return text[fits - 1].isHighSurrogate() && text[fits].isLowSurrogate() ? fits - 1 : fits;
    }

    QTextCursor cursor_;
    QTextBlockFormat line_;
    qsizetype lineLength_ = 0;
};

} // namespace

void CopyLineByLine(const QTextDocument& from, QTextDocument* into)
{
    // The writer's cursor starts at the beginning of the target, which is therefore expected to be
    // empty.
    LineWriter writer(into);
    bool first = true;
    for (QTextBlock block = from.begin(); block.isValid(); block = block.next()) {
        writer.NewLine(block.blockFormat(), block.charFormat(), first);
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            // Qt reads <br> as a line separator inside the block.
            qsizetype start = 0;
            for (qsizetype at = text.indexOf(QChar::LineSeparator); at >= 0;
                 at = text.indexOf(QChar::LineSeparator, start)) {
                writer.Add(QStringView(text).sliced(start, at - start), format);
                // The separator itself is dropped, since the new block takes its place. It gets no
                // mark: it is a line of its own, not a continuation.
                writer.NewLine(block.blockFormat(), format, false);
                start = at + 1;
            }
            writer.Add(QStringView(text).sliced(start), format);
        }
    }
}

QTextDocumentFragment WholeLines(const QTextCursor& selection)
{
    // The fragment keeps the blocks' marks.
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(selection.selection());
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
        // Deleting backward from the start of a marked block removes the break before it and joins
        // the two. The loop repeats until an unmarked block follows. A marked block at the very
        // start of the selection has nothing before it to join and stays.
        while (ContinuesPageLine(block.next())) {
            QTextCursor(block.next()).deletePreviousChar();
        }
    }
    return QTextDocumentFragment(&copy);
}

int PageDocumentPosition(const QTextDocument* document, qsizetype textPosition)
{
    return DocumentPositionSkipping(document, textPosition, ContinuesPageLine);
}

qsizetype PageTextPosition(const QTextDocument* document, int documentPosition)
{
    return TextPositionSkipping(document, documentPosition, ContinuesPageLine);
}

qsizetype PageTextPositions::TextLength() const
{
    // characterCount includes the final block's separator, so the last cursor position is one
    // less, 0 in an empty document.
    return PageTextPosition(view_->document(), view_->document()->characterCount() - 1);
}

QString PageTextPositions::TextBetween(qsizetype from, qsizetype to) const
{
    QTextCursor selection(view_->document());
    selection.setPosition(DocumentPosition(from));
    selection.setPosition(DocumentPosition(to), QTextCursor::KeepAnchor);
    // Joined lines keep the breaks between pieces out of the text, in step with positions that
    // pass over them.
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
