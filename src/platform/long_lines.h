#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <vector>

namespace tintomat {

// Qt lays out, measures and draws a document block by block, each as a whole: one line of
// megabytes in a single block costs seconds at every key stroke and a core at every blink of the
// caret. A line longer than kLinePieceLength UTF-16 units is therefore held as several blocks,
// its pieces, each but the first marked as continuing the line before it. The separators between
// pieces are not part of the box's text.
inline constexpr qsizetype kLinePieceLength = 8192;

bool HasLongLine(QStringView lfText);

// Where the piece of `line` that starts at `from` ends. It ends behind a space near the longest
// length, as a wrapped line does, or else between two characters as the user sees them; the
// last piece ends with the line.
qsizetype PieceEnd(QStringView line, qsizetype from);

// Inserts text at the cursor, its long lines in pieces. Every block it makes starts a line of
// its own or continues one of the inserted lines, whatever block the cursor stood in.
void InsertInPieces(QTextCursor& cursor, QStringView text);

bool ContinuesLine(const QTextBlock& block);
// The format for a block that continues the line of the block before it.
QTextBlockFormat ContinuationFormat(const QTextBlockFormat& format);
// The format for a block that starts a line: a block made at a line end copies the format of
// the block it is made in, which may be a continuing piece.
QTextBlockFormat LineStartFormat(const QTextBlockFormat& format);

// For each block separator U+2029 of a document's text from `block` on, in order: whether it only
// separates two pieces of a line.
std::vector<bool> PieceBreaks(QTextBlock block, qsizetype separators);
// The same for the block separators inside the cursor's selection.
std::vector<bool> SelectionPieceBreaks(const QTextCursor& selection);

} // namespace tintomat
