#include "line_document.h"

#include "line_ends.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace tintomat {

namespace {

constexpr int kContinuesLine = QTextFormat::UserProperty + 1;
constexpr qsizetype kLinePieceLength = LineDocument::kLinePieceLength;

// A space this near the longest length ends a piece: the piece then ends as a wrapped line
// would, and it is never shorter than three quarters of the longest.
constexpr qsizetype kSpaceSearch = kLinePieceLength / 4;

QTextBlockFormat WithContinuation(QTextBlockFormat format, bool continues)
{
    if (continues) {
        format.setProperty(kContinuesLine, true);
    } else {
        format.clearProperty(kContinuesLine);
    }
    return format;
}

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

// Whether a grapheme boundary lies at `at`, seen from the units in [from, to) around it.
bool IsGraphemeBoundary(QStringView line, qsizetype from, qsizetype at, qsizetype to)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  line.sliced(from, to - from).toString());
    graphemes.setPosition(static_cast<int>(at - from));
    return graphemes.isAtBoundary();
}

// The last grapheme boundary in (from, at] of the line, seen from `from`; `from` when none.
qsizetype LastGraphemeBoundary(QStringView line, qsizetype from, qsizetype at)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme,
                                  line.sliced(from, at + 1 - from).toString());
    graphemes.setPosition(static_cast<int>(at - from));
    if (graphemes.isAtBoundary()) {
        return at;
    }
    const qsizetype boundary = graphemes.toPreviousBoundary();
    return boundary > 0 ? from + boundary : from;
}

// Where the piece of `line` that starts at `from` ends. It ends behind a space near the longest
// length, as a wrapped line does, or else between two characters as the user sees them; inside
// one only when that one alone is longer than a piece, and then never inside a surrogate pair.
qsizetype PieceEnd(QStringView line, qsizetype from)
{
    const qsizetype longest = from + kLinePieceLength;
    if (line.size() <= longest) {
        return line.size();
    }
    for (qsizetype at = longest; at > longest - kSpaceSearch; --at) {
        // A space followed by a mark that extends it is one character.
        if (line[at - 1] == u' ' &&
            IsGraphemeBoundary(line, at - 1, at, std::min(line.size(), at + 2))) {
            return at;
        }
    }
    // A boundary is sought near the longest length first: a grapheme is never that long in any
    // text worth showing, and the search costs what it covers.
    qsizetype boundary = LastGraphemeBoundary(line, longest - kSpaceSearch, longest);
    if (boundary == longest - kSpaceSearch) {
        boundary = LastGraphemeBoundary(line, from, longest);
    }
    if (boundary > from) {
        return boundary;
    }
    return line[longest - 1].isHighSurrogate() && line[longest].isLowSurrogate() ? longest - 1
                                                                                 : longest;
}

// Which key moves the caret or erases up to where it would move, by character or word.
struct CaretMove
{
    QTextCursor::MoveOperation operation;
    QTextCursor::MoveMode mode;
    bool erases;
    bool byWord;
};

std::optional<CaretMove> CaretMoveOf(const QKeyEvent* event)
{
    using C = QTextCursor;
    const struct
    {
        QKeySequence::StandardKey key;
        CaretMove move;
    } moves[] = {
        {QKeySequence::MoveToNextChar, {C::Right, C::MoveAnchor, false, false}},
        {QKeySequence::MoveToPreviousChar, {C::Left, C::MoveAnchor, false, false}},
        {QKeySequence::SelectNextChar, {C::Right, C::KeepAnchor, false, false}},
        {QKeySequence::SelectPreviousChar, {C::Left, C::KeepAnchor, false, false}},
        {QKeySequence::MoveToNextWord, {C::WordRight, C::MoveAnchor, false, true}},
        {QKeySequence::MoveToPreviousWord, {C::WordLeft, C::MoveAnchor, false, true}},
        {QKeySequence::SelectNextWord, {C::WordRight, C::KeepAnchor, false, true}},
        {QKeySequence::SelectPreviousWord, {C::WordLeft, C::KeepAnchor, false, true}},
        {QKeySequence::DeleteEndOfWord, {C::NextWord, C::KeepAnchor, true, true}},
        {QKeySequence::DeleteStartOfWord, {C::PreviousWord, C::KeepAnchor, true, true}},
    };
    for (const auto& [key, move] : moves) {
        if (event->matches(key)) {
            return move;
        }
    }
    return std::nullopt;
}

} // namespace

LineDocument::LineDocument(QTextDocument* document) : document_(document) {}

bool LineDocument::ContinuesLine(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().hasProperty(kContinuesLine);
}

bool LineDocument::HasLongLine(QStringView text)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r' &&
               text[end] != QChar::ParagraphSeparator) {
            ++end;
        }
        if (end - from > kLinePieceLength) {
            return true;
        }
        from = end + 1;
    }
    return false;
}

QString LineDocument::Text(QStringView lineEnd) const
{
    // The raw text keeps non-breaking spaces, which the plain-text export turns into blanks.
    return WithLineEnds(document_->toRawText(), lineEnd, AllPieceBreaks());
}

std::string LineDocument::Utf8Text() const
{
    return TakeCopy().Utf8();
}

std::string LineDocument::Copy::Utf8() const
{
    return Utf8WithCrLf(raw_, pieceBreaks_);
}

LineDocument::Copy LineDocument::TakeCopy() const
{
    Copy copy;
    copy.raw_ = document_->toRawText();
    copy.pieceBreaks_ = AllPieceBreaks();
    return copy;
}

void LineDocument::SetText(const QString& text)
{
    const QString lfText = WithLineFeeds(text);
    mayHoldPieces_ = HasLongLine(lfText);
    if (!mayHoldPieces_) {
        document_->setPlainText(lfText);
        return;
    }
    document_->setPlainText(QString());
    document_->setUndoRedoEnabled(false);
    QTextCursor cursor(document_);
    cursor.beginEditBlock();
    Insert(cursor, lfText);
    cursor.endEditBlock();
    document_->setUndoRedoEnabled(true);
}

void LineDocument::InsertLine(QTextCursor& cursor, QStringView line, const QTextBlockFormat& piece)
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

void LineDocument::Insert(QTextCursor& cursor, QStringView text)
{
    const QString lines = WithLineFeedsOnly(text);
    const QStringView lfText(lines);
    mayHoldPieces_ = mayHoldPieces_ || HasLongLine(lfText);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (!mayHoldPieces_) {
        cursor.insertText(lines);
        cursor.endEditBlock();
        return;
    }
    // Every block made here starts a line of its own or continues one of the inserted lines,
    // whatever block the cursor stood in: a block made at a line end copies the format of the
    // block it is made in, which may be a continuing piece.
    const QTextBlockFormat lineStart = WithContinuation(cursor.blockFormat(), false);
    const QTextBlockFormat piece = WithContinuation(cursor.blockFormat(), true);
    // Runs of short lines go in as one text, each run in a block of its own made here.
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
    cursor.endEditBlock();
}

void LineDocument::InsertLineBreak(QTextCursor& cursor)
{
    if (!ContinuesLine(cursor.block())) {
        cursor.insertText(QStringLiteral("\n"));
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertBlock(WithContinuation(cursor.blockFormat(), false));
    cursor.endEditBlock();
}

std::vector<bool> LineDocument::PieceBreaks(int fromBlock, int separators) const
{
    std::vector<bool> breaks;
    if (!mayHoldPieces_) {
        return breaks;
    }
    breaks.reserve(static_cast<std::size_t>(std::max(separators, 0)));
    for (QTextBlock block = document_->findBlockByNumber(fromBlock).next();
         block.isValid() && static_cast<int>(breaks.size()) < separators; block = block.next()) {
        breaks.push_back(ContinuesLine(block));
    }
    return breaks;
}

std::vector<bool> LineDocument::AllPieceBreaks() const
{
    return PieceBreaks(0, document_->blockCount() - 1);
}

QString LineDocument::SelectedText(const QTextCursor& selection) const
{
    const int first = document_->findBlock(selection.selectionStart()).blockNumber();
    const int last = document_->findBlock(selection.selectionEnd()).blockNumber();
    return WithLineEnds(selection.selectedText(), u"\n", PieceBreaks(first, last - first));
}

int LineDocument::DocumentPosition(qsizetype textPosition) const
{
    if (!mayHoldPieces_) {
        return static_cast<int>(textPosition);
    }
    return DocumentPositionSkipping(document_, textPosition, ContinuesLine);
}

qsizetype LineDocument::TextPosition(int documentPosition) const
{
    if (!mayHoldPieces_) {
        return documentPosition;
    }
    return TextPositionSkipping(document_, documentPosition, ContinuesLine);
}

qsizetype LineDocument::TextLength() const
{
    return TextPosition(document_->characterCount() - 1);
}

QString LineDocument::TextBetween(qsizetype from, qsizetype to) const
{
    QTextCursor selection(document_);
    selection.setPosition(DocumentPosition(from));
    selection.setPosition(DocumentPosition(to), QTextCursor::KeepAnchor);
    return SelectedText(selection);
}

void LineDocument::Replace(qsizetype from, qsizetype to, const QString& text)
{
    QTextCursor cursor(document_);
    cursor.setPosition(DocumentPosition(from));
    cursor.setPosition(DocumentPosition(to), QTextCursor::KeepAnchor);
    Insert(cursor, text);
}

namespace {

// Where a byte offset of UTF-8 text falls in the text with each CR LF counted as one character.
qsizetype CharacterPosition(const std::string& text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before(text.data(), offset);
    qsizetype position = QString::fromUtf8(before.data(), static_cast<qsizetype>(offset)).size();
    for (std::size_t at = before.find("\r\n"); at != std::string_view::npos;
         at = before.find("\r\n", at + 2)) {
        --position;
    }
    if (offset > 0 && offset < text.size() && text[offset - 1] == '\r' && text[offset] == '\n') {
        --position;
    }
    return position;
}

} // namespace

QTextCursor LineDocument::SelectBytes(std::size_t begin, std::size_t end) const
{
    const std::string text = Utf8Text();
    QTextCursor cursor(document_);
    cursor.setPosition(DocumentPosition(CharacterPosition(text, begin)));
    cursor.setPosition(DocumentPosition(CharacterPosition(text, end)), QTextCursor::KeepAnchor);
    return cursor;
}

bool LineDocument::AtPieceBreak(int position) const
{
    if (!mayHoldPieces_) {
        return false;
    }
    const QTextBlock block = document_->findBlock(position);
    return (position == block.position() && ContinuesLine(block)) ||
           (position == block.position() + block.length() - 1 && ContinuesLine(block.next()));
}

bool LineDocument::MidWord(int position) const
{
    const QTextBlock block = document_->findBlock(position);
    // The separator between the two pieces.
    const int separator = position == block.position() ? position - 1 : position;
    const auto letter = [this](int at) {
        return at >= 0 && at < document_->characterCount() &&
               document_->characterAt(at).isLetterOrNumber();
    };
    return letter(separator - 1) && letter(separator + 1);
}

void LineDocument::Press(QPlainTextEdit& box, QKeyEvent* event,
                         const std::function<void()>& press) const
{
    if (!mayHoldPieces_) {
        press();
        return;
    }
    QTextCursor cursor = box.textCursor();
    const std::optional<CaretMove> move = CaretMoveOf(event);
    const bool collapses = move && !move->erases && move->mode == QTextCursor::MoveAnchor;
    if (move && !(cursor.hasSelection() && (move->erases || collapses))) {
        // The separator is nothing the user sees: a move that passes only it goes on, and a
        // word goes on across a place where two pieces meet. A few moves at most: pieces are
        // never that short.
        for (int moves = 0; moves < 4; ++moves) {
            const int from = cursor.position();
            if (!cursor.movePosition(move->operation, move->mode)) {
                break;
            }
            const int to = cursor.position();
            const bool onlySeparator = std::abs(to - from) == 1 && AtPieceBreak(from) &&
                                       AtPieceBreak(to) &&
                                       document_->findBlock(from) != document_->findBlock(to);
            if (!onlySeparator && !(move->byWord && AtPieceBreak(to) && MidWord(to))) {
                break;
            }
        }
        if (move->erases) {
            cursor.removeSelectedText();
        }
        box.setTextCursor(cursor);
        box.ensureCursorVisible();
        return;
    }
    if (cursor.hasSelection() || !AtPieceBreak(cursor.position())) {
        press();
        return;
    }
    // A key that erased only the separator gets it back, and acts again from the separator's
    // other side: it meant the character there. All of it is one step to undo.
    const int characters = document_->characterCount();
    const int blocks = document_->blockCount();
    const bool atPieceStart = cursor.atBlockStart();
    const int separator = atPieceStart ? cursor.position() - 1 : cursor.position();
    QTextCursor step(document_);
    step.beginEditBlock();
    press();
    if (document_->characterCount() == characters - 1 && document_->blockCount() == blocks - 1) {
        QTextCursor repair(document_);
        repair.setPosition(separator);
        repair.insertBlock(WithContinuation(repair.blockFormat(), true));
        QTextCursor beyond(document_);
        beyond.setPosition(atPieceStart ? separator : separator + 1);
        box.setTextCursor(beyond);
        press();
    }
    step.endEditBlock();
}

} // namespace tintomat
