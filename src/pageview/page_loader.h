#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QTextCursor>
#include <QTextDocument>

namespace tintomat {

class PageDocument;

// Takes a page of the program's own markup (colors, line breaks, non-breaking spaces, escaped
// pipes, character references) into a document piece by piece, built straight into it as Qt's
// reader would read it, so that the first screen shows at once and the event loop runs between
// the pieces. Every line break of the page's body becomes a block of its own, so that only the
// lines in sight are ever laid out. Its text goes in as plain text does, a piece at a time, and
// its colors wait beside it in the document until they are wanted (PageDocument).
//
// At the first markup that is not the program's own, it stops and tells so: such a page is
// Qt's reader's to read, whole (ReadAsQtReadsIt). But for a page whose elements nest deeper
// than any real page does: Qt's reader takes time that grows with the depth for each element,
// minutes for a megabyte. Such a page goes through Qt's reader a few lines at a time, with the
// elements still open at each cut opened again behind it, up to a few dozen: it may then show
// otherwise than Qt's reading of the whole.
class PageLoader
{
public:
    PageLoader(QByteArray page, PageDocument* document);

    // Takes in about `bytes` more of the page; false once all of it is in.
    bool Step(qsizetype bytes);
    bool Done() const { return foreign_ || at_ >= end_; }
    // Whether it stopped at markup that is not the program's own, for Qt's reader to read whole.
    bool Foreign() const { return foreign_; }
    // How far into the page it has come, in bytes.
    qsizetype Position() const { return at_; }

private:
    void StepOwnMarkup(qsizetype until);
    void StepMarkup(qsizetype until);
    // A place at or after `from` between two letters of a word, outside tags and references.
    qsizetype InsideAWord(qsizetype from) const;
    void AddText(qsizetype from, qsizetype to);
    void AddCharacter(char32_t c);
    void AddBlank();
    // The character of a reference, "&#N;".
    void AddReference(char32_t c);
    void FlushText();
    void NewBlock();
    // Where the next character goes in the document.
    int Here() const;
    // The run of the color open ends here, and one begins.
    void EndColor();
    void BeginColor();

    // Shared with the view: never written to, so never copied.
    const QByteArray page_;
    PageDocument* document_;
    QTextCursor cursor_;
    bool ownMarkup_ = false;
    bool foreign_ = false;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
    // Own markup: the text not yet in, whether the last thing drawn was a blank or a line's
    // start (where Qt's reader drops blanks), and the colors open, the last one in force since
    // `colorFrom_`. The text not yet in goes in at `pendingAt_`, a character a position.
    QString pending_;
    int pendingAt_ = 0;
    bool afterBlank_ = true;
    QList<QRgb> colors_;
    int colorFrom_ = 0;
    QTextCharFormat plain_;
    // Markup nested too deep: the start tags of the elements open at the cut, and the page's
    // style sheets, given with each piece.
    QList<QByteArray> open_;
    QByteArray styles_;
    bool stylesFound_ = false;
};

} // namespace tintomat
