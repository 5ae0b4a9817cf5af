#include "long_lines.h"

#include "line_ends.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace tintomat {

namespace {

constexpr int kContinuesLine = QTextFormat::UserProperty + 1;

// A space this near the longest length ends a piece: the piece then ends as a wrapped line
// would, and it is never shorter than three quarters of the longest.
constexpr qsizetype kSpaceSearch = kLinePieceLength / 4;

// Every character Qt reads as the end of a block, as a line feed: the pieces are made here alone.
QString WithLineFeedsOnly(QStringView text)
{
    QString lines = WithLineFeeds(text.toString());
    for (const QChar end :
         {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(u'\uFDD0'), QChar(u'\uFDD1')}) {
        lines.replace(end, u'\n');
    }
    return lines;
}

QTextBlockFormat WithContinuation(QTextBlockFormat format, bool continues)
{
    if (continues) {
        format.setProperty(kContinuesLine, true);
    } else {
        format.clearProperty(kContinuesLine);
    }
    return format;
}

void InsertLine(QTextCursor& cursor, QStringView line, const QTextBlockFormat& piece)
{
    for (qsizetype from = 0;;) {
        const qsizetype end = PieceEnd(line, from);
        cursor.insertText(line.sliced(from, end - from).toString());
        if (end == line.size()) {
            return;
        }
        cursor.insertBlock(piece);
        from = end;
    }
}

} // namespace

bool HasLongLine(QStringView lfText)
{
    for (qsizetype from = 0; from < lfText.size();) {
        qsizetype end = lfText.indexOf(u'\n', from);
        if (end < 0) {
            end = lfText.size();
        }
        if (end - from > kLinePieceLength) {
            return true;
        }
        from = end + 1;
    }
    return false;
}

qsizetype PieceEnd(QStringView line, qsizetype from)
{
    const qsizetype longest = from + kLinePieceLength;
    if (line.size() <= longest) {
        return line.size();
    }
    for (qsizetype at = longest; at > longest - kSpaceSearch; --at) {
        if (line[at - 1] == u' ') {
            return at;
        }
    }
    // No space: the last boundary between two graphemes in front of the longest length, found in
    // a window around it (a grapheme is never that long in any text worth showing).
    const qsizetype windowStart = longest - kSpaceSearch;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  line.sliced(windowStart, kSpaceSearch + 1).toString());
    graphemes.setPosition(kSpaceSearch);
    const qsizetype boundary =
        graphemes.isAtBoundary() ? kSpaceSearch : graphemes.toPreviousBoundary();
    return boundary > 0 ? windowStart + boundary : longest;
}

void InsertInPieces(QTextCursor& cursor, QStringView text)
{
    const QString lines = WithLineFeedsOnly(text);
    const QStringView lfText(lines);
    const QTextBlockFormat lineStart = WithContinuation(cursor.blockFormat(), false);
    const QTextBlockFormat piece = ContinuationFormat(cursor.blockFormat());
    // Runs of short lines go in as one text. The blocks Qt makes for their line ends copy the
    // format of the block they start in, so each run starts in a block of its own made here.
    qsizetype runStart = -1;
    const auto insertRun = [&](qsizetype runEnd) {
        if (runStart >= 0) {
            cursor.insertText(lfText.sliced(runStart, runEnd - runStart).toString());
            runStart = -1;
        }
    };
    for (qsizetype from = 0;;) {
        qsizetype end = lfText.indexOf(u'\n', from);
        if (end < 0) {
            end = lfText.size();
        }
        if (from == 0 || end - from > kLinePieceLength) {
            insertRun(from - 1);
            if (from > 0) {
                cursor.insertBlock(lineStart);
            }
            InsertLine(cursor, lfText.sliced(from, end - from), piece);
        } else if (runStart < 0) {
            cursor.insertBlock(lineStart);
            runStart = from;
        }
        if (end == lfText.size()) {
            break;
        }
        from = end + 1;
    }
    insertRun(lfText.size());
}

QTextBlockFormat LineStartFormat(const QTextBlockFormat& format)
{
    return WithContinuation(format, false);
}

QTextBlockFormat ContinuationFormat(const QTextBlockFormat& format)
{
    return WithContinuation(format, true);
}

bool ContinuesLine(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(kContinuesLine);
}

std::vector<bool> PieceBreaks(QTextBlock block, qsizetype separators)
{
    std::vector<bool> breaks;
    breaks.reserve(static_cast<std::size_t>(separators));
    for (block = block.next();
         block.isValid() && static_cast<qsizetype>(breaks.size()) < separators;
         block = block.next()) {
        breaks.push_back(ContinuesLine(block));
    }
    return breaks;
}

std::vector<bool> SelectionPieceBreaks(const QTextCursor& selection)
{
    const QTextDocument* const document = selection.document();
    const QTextBlock first = document->findBlock(selection.selectionStart());
    const int separators =
        document->findBlock(selection.selectionEnd()).blockNumber() - first.blockNumber();
    return PieceBreaks(first, separators);
}

} // namespace tintomat
