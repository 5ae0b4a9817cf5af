#include "text_box.h"

#include "line_ends.h"
#include "long_lines.h"

#include <QAbstractUndoItem>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <cstring>
#include <limits>
#include <memory>

namespace tintomat {

namespace {

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Closes a program change's undo step. The document would merge the user's next typed
// character into an insert standing last in the step, and two inserts that stand alone into
// one; a step that ends with an item of its own merges with nothing.
class StepEnd : public QAbstractUndoItem
{
public:
    void undo() override {}
    void redo() override {}
};

// Runs a program change as one undo step of its own.
template <typename Change> void AsOwnStep(QTextDocument* document, Change change)
{
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    change(cursor);
    document->appendUndoItem(new StepEnd);
    cursor.endEditBlock();
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // Qt would cut a paste at 32,767 characters without a word; a box that needs a limit sets it.
    setMaxLength(std::numeric_limits<int>::max());
    // QLineEdit tells of a change only when the text really changed.
    connect(this, &QLineEdit::textChanged, this, &TextBox::changed);
}

void TextBox::SetText(const QString& text)
{
    setText(text);
}

void TextBox::ReplaceText(const QString& text)
{
    if (text == this->text()) {
        return;
    }
    // Whatever comes next, typed or not, must be a step of its own. The line edit closes a step
    // when it is cleared and when its caret moves, not after an insert.
    if (text.isEmpty()) {
        clear();
        return;
    }
    selectAll();
    insert(text);
    setCursorPosition(0);
    setCursorPosition(static_cast<int>(text.size()));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        // The window's default button takes Enter.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Changes are told by what they touched, so that noticing one costs nothing on a long text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed != 0 || added != 0) && !settingText_) {
            emit changed();
        }
    });
}

QString MultiLineTextBox::Text() const
{
    // The raw text keeps non-breaking spaces, which the plain-text export turns into blanks.
    return WithLineEnds(document()->toRawText(), u"\r\n", DocumentPieceBreaks());
}

std::string MultiLineTextBox::Utf8Text() const
{
    return Utf8WithCrLf(TakeText());
}

DocumentText MultiLineTextBox::TakeText() const
{
    return {document()->toRawText(), DocumentPieceBreaks()};
}

bool MultiLineTextBox::IsEmpty() const
{
    return document()->isEmpty();
}

void MultiLineTextBox::SetText(const QString& text)
{
    if (text == Text()) {
        return;
    }
    // Replacing the document touches it more than once: tell of it once.
    settingText_ = true;
    const QString lfText = WithLineFeeds(text);
    mayHoldPieces_ = HasLongLine(lfText);
    if (!mayHoldPieces_) {
        setPlainText(lfText);
    } else {
        setPlainText(QString());
        document()->setUndoRedoEnabled(false);
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        InsertInPieces(cursor, lfText);
        cursor.endEditBlock();
        document()->setUndoRedoEnabled(true);
        setTextCursor(QTextCursor(document()));
    }
    settingText_ = false;
    emit changed();
}

void MultiLineTextBox::AppendText(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    const QString lfText = WithLineFeeds(text);
    mayHoldPieces_ = mayHoldPieces_ || HasLongLine(lfText);
    AsOwnStep(document(), [this, &lfText](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::End);
        if (mayHoldPieces_) {
            InsertInPieces(cursor, lfText);
        } else {
            cursor.insertText(lfText);
        }
        setTextCursor(cursor);
    });
    ensureCursorVisible();
}

void MultiLineTextBox::ClearText()
{
    if (IsEmpty()) {
        return;
    }
    AsOwnStep(document(), [](QTextCursor& cursor) {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    });
}

std::vector<bool> MultiLineTextBox::DocumentPieceBreaks() const
{
    return mayHoldPieces_ ? PieceBreaks(document()->begin(), document()->blockCount() - 1)
                          : std::vector<bool>();
}

int MultiLineTextBox::DocumentPosition(qsizetype textPosition) const
{
    if (!mayHoldPieces_) {
        return static_cast<int>(textPosition);
    }
    qsizetype lineStart = 0; // the text position where the block's text starts
    QTextBlock block = document()->begin();
    for (;;) {
        const QTextBlock next = block.next();
        const qsizetype length = block.length() - 1;
        if (textPosition <= lineStart + length || !next.isValid()) {
            return block.position() + static_cast<int>(std::min(textPosition - lineStart, length));
        }
        lineStart += length + (ContinuesLine(next) ? 0 : 1);
        block = next;
    }
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        if (event->modifiers() & Qt::ControlModifier) {
            QTextCursor cursor = textCursor();
            if (ContinuesLine(cursor.block())) {
                cursor.beginEditBlock();
                cursor.removeSelectedText();
                cursor.insertBlock(LineStartFormat(cursor.blockFormat()));
                cursor.endEditBlock();
                setTextCursor(cursor);
            } else {
                cursor.insertText(QStringLiteral("\n"));
            }
            return;
        }
        // Plain Enter belongs to the window's default button.
        event->ignore();
        return;
    }
    // Between two pieces of a line there is no character to pass or erase: the keys pass or
    // erase the one beyond the separator, as they would in a line held whole.
    QTextCursor cursor = textCursor();
    const bool plainOrShift =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier;
    if (mayHoldPieces_ && plainOrShift &&
        ((event->key() == Qt::Key_Right && cursor.atBlockEnd() &&
          ContinuesLine(cursor.block().next())) ||
         (event->key() == Qt::Key_Left && cursor.atBlockStart() &&
          ContinuesLine(cursor.block())))) {
        QPlainTextEdit::keyPressEvent(event);
    }
    if (mayHoldPieces_ && !cursor.hasSelection() && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Backspace && cursor.atBlockStart() &&
            ContinuesLine(cursor.block())) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            cursor.deletePreviousChar();
            setTextCursor(cursor);
            return;
        }
        if (event->key() == Qt::Key_Delete && cursor.atBlockEnd() &&
            ContinuesLine(cursor.block().next())) {
            cursor.movePosition(QTextCursor::NextCharacter);
            cursor.deleteChar();
            setTextCursor(cursor);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!entries_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(entries_);
    }
    menu->exec(event->globalPos());
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    const QTextCursor cursor = textCursor();
    if (!mayHoldPieces_) {
        mime->setText(WithLineEnds(cursor.selectedText(), u"\n"));
        return mime;
    }
    mime->setText(WithLineEnds(cursor.selectedText(), u"\n", SelectionPieceBreaks(cursor)));
    return mime;
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    // A pasted long line goes in as pieces. Qt pastes any other text as a fragment of blocks of
    // their own format, which start lines even in a piece.
    const QString text = source->hasText() ? source->text() : QString();
    if (!HasLongLine(WithLineFeeds(text))) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    mayHoldPieces_ = true;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertInPieces(cursor, text);
    cursor.endEditBlock();
    ensureCursorVisible();
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace tintomat
