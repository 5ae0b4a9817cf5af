#include "text_box.h"

#include "line_ends.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <limits>

namespace tintomat {

namespace {

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
    selectAll();
    insert(text);
    // Whatever comes next, typed or not, is a step of its own.
    deselect();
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
    return WithLineEnds(document()->toRawText(), u"\r\n");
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
    setPlainText(WithLineFeeds(text));
    settingText_ = false;
    emit changed();
}

void MultiLineTextBox::AppendText(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // An edit block is never merged with the step before it, as adjacent inserts would be.
    cursor.beginEditBlock();
    cursor.insertText(WithLineFeeds(text));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MultiLineTextBox::ClearText()
{
    if (IsEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        if (event->modifiers() & Qt::ControlModifier) {
            textCursor().insertText(QStringLiteral("\n"));
            return;
        }
        // Plain Enter belongs to the window's default button.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    mime->setText(WithLineEnds(textCursor().selectedText(), u"\n"));
    return mime;
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace tintomat
