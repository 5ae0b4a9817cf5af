#pragma once

#include "widgets/accessible_text.h"

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QPlainTextEdit;

namespace tintomat {

// The main text's document, its lines of any length.
//
// Qt lays out, measures and draws a document block by block, each as a whole: one line of
// megabytes in a single block costs seconds at every key stroke and a core at every blink of the
// caret. A line longer than kLinePieceLength UTF-16 units is therefore held as several blocks,
// its pieces, each but the first marked as continuing the line before it. This class alone
// knows where a piece ends: what it gives out is the text the user sees and positions in it,
// in characters (each line end one) or in bytes of its UTF-8 with CR LF line ends.
class LineDocument final : public TextPositions
{
public:
    static constexpr qsizetype kLinePieceLength = 8192;

    // Whether a block continues the line of the block before it.
    static bool ContinuesLine(const QTextBlock& block);

    // The document of the box that shows it.
    explicit LineDocument(QTextDocument* document);

    // The text with CR LF line ends, or with `lineEnd`.
    QString Text(QStringView lineEnd = u"\r\n") const;
    // The same as UTF-8 with CR LF, in one pass: what a long text costs least to hand on.
    std::string Utf8Text() const;
    // The text as it stands, to be read later: a copy is cheaper than the encoding.
    class Copy
    {
    public:
        std::string Utf8() const;
        qsizetype Units() const { return raw_.size(); }

    private:
        friend class LineDocument;
        QString raw_;
        std::vector<bool> pieceBreaks_;
    };
    Copy TakeCopy() const;

    // Sets the text, with nothing to undo.
    void SetText(const QString& text);
    // Inserts text of any line ends at the cursor, its long lines in pieces, as one edit.
    void Insert(QTextCursor& cursor, QStringView text);
    // Whether a text has a line long enough to go in pieces.
    static bool HasLongLine(QStringView text);
    // Breaks the line at the cursor, also inside a piece.
    void InsertLineBreak(QTextCursor& cursor);

    // A position of the text, each line end counted as one character, in the document, and back.
    int DocumentPosition(qsizetype textPosition) const override;
    qsizetype TextPosition(int documentPosition) const override;
    qsizetype TextLength() const override;
    // The text between two positions of it, with LF line ends.
    QString TextBetween(qsizetype from, qsizetype to) const override;
    void Replace(qsizetype from, qsizetype to, const QString& text) override;
    // A selection of the bytes [begin, end) of the UTF-8 text with CR LF line ends.
    QTextCursor SelectBytes(std::size_t begin, std::size_t end) const;
    // The text of a selection, with LF line ends.
    QString SelectedText(const QTextCursor& selection) const;

    // Gives a key to the box (`press`) so that it acts as in a line held whole: no key stops
    // at, passes only, or erases only the place where two pieces meet.
    void Press(QPlainTextEdit& box, QKeyEvent* event, const std::function<void()>& press) const;

private:
    std::vector<bool> PieceBreaks(int fromBlock, int separators) const;
    std::vector<bool> AllPieceBreaks() const;
    // Whether the position stands where two pieces of one line meet, on either side.
    bool AtPieceBreak(int position) const;
    bool MidWord(int position) const;
    void InsertLine(QTextCursor& cursor, QStringView line, const QTextBlockFormat& piece);

    QTextDocument* document_;
    // Whether a long line went in since the text was last set: only then can the document hold
    // pieces, and only then need the text be read block by block.
    bool mayHoldPieces_ = false;
};

} // namespace tintomat
