#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>

namespace tintomat {

// Takes a page into a document piece by piece, so that the first screen shows at once and the
// event loop runs between the pieces. Every line break of the page's body becomes a block of
// its own, so that only the lines in sight are ever laid out.
//
// The program's own markup (colors, line breaks, non-breaking spaces, escaped pipes, character
// references) is built straight into the document, as Qt's reader would read it. Any other
// markup goes through Qt's reader, a few lines at a time, with the elements still open at each
// cut opened again behind it.
class PageLoader
{
public:
    PageLoader(QByteArray page, QTextDocument* document);

    // Takes in about `bytes` more of the page; false once all of it is in.
    bool Step(qsizetype bytes);
    bool Done() const { return at_ >= end_; }
    // How far into the page it has come, in bytes.
    qsizetype Position() const { return at_; }

private:
    void StepOwnMarkup(qsizetype until);
    void StepMarkup(qsizetype until);
    // A place at or after `from` between two letters of a word, outside tags and references.
    qsizetype InsideAWord(qsizetype from) const;
    void AddText(qsizetype from, qsizetype to);
    void AddCharacter(char32_t c);
    void FlushText();
    void NewBlock();
    const QTextCharFormat& FormatOf(QRgb color);

    // Shared with the view: never written to, so never copied.
    const QByteArray page_;
    QTextCursor cursor_;
    bool ownMarkup_ = false;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
    // Own markup: the text waiting for its format, whether the last thing drawn was a blank or
    // a line's start (where Qt's reader drops blanks), and the colors open.
    QString pending_;
    bool afterBlank_ = true;
    QList<QTextCharFormat> colors_;
    QTextCharFormat plain_;
    QHash<QRgb, QTextCharFormat> formats_;
    // Other markup: the start tags of the elements open at the cut.
    QList<QByteArray> open_;
};

} // namespace tintomat
