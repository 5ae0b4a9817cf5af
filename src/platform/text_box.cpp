#include "text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <limits>

namespace tintomat {

namespace {

int KeyCodeOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return kKeyBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Delete:
        return kKeyDelete;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return event->key() <= 0xFFFF ? event->key() : 0;
    }
}

int ShiftStateOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

bool IsEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Runs the key-down and character notifications; false when the character was discarded and the
// box must not see the key.
bool Notify(const TextBoxEvents& events, QKeyEvent* event)
{
    if (events.keyDown) {
        events.keyDown(KeyCodeOf(event), ShiftStateOf(event));
    }
    // Backspace makes its character 8 on every platform; Delete makes none, whatever text its
    // key event carries.
    const QString text = event->key() == Qt::Key_Backspace ? QStringLiteral("\b") : event->text();
    if (text.isEmpty() || text.at(0) == u'\x7f' || !events.keyPress) {
        return true;
    }
    int code = text.at(0).unicode();
    events.keyPress(code);
    return code != 0;
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // Qt would cut a paste at 32,767 characters without a word; a box that needs a limit sets it.
    setMaxLength(std::numeric_limits<int>::max());
    // QLineEdit tells of a change only when the text really changed.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (events.changed) {
            events.changed();
        }
    });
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
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        // The window's default button takes Enter.
        event->ignore();
        return;
    }
    if (Notify(events, event)) {
        QLineEdit::keyPressEvent(event);
    }
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (events.gotFocus) {
        events.gotFocus();
    }
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Changes are told by what they touched, so that noticing one costs nothing on a long text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed != 0 || added != 0) && !settingText_ && events.changed) {
            events.changed();
        }
    });
}

QString MultiLineTextBox::Text() const
{
    // The raw text keeps non-breaking spaces, which the plain-text export turns into blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

bool MultiLineTextBox::IsEmpty() const
{
    return document()->isEmpty();
}

namespace {

QString WithLineFeeds(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void MultiLineTextBox::SetText(const QString& text)
{
    if (text == Text()) {
        return;
    }
    // Replacing the document touches it more than once: tell of it once.
    settingText_ = true;
    setPlainText(WithLineFeeds(text));
    settingText_ = false;
    if (events.changed) {
        events.changed();
    }
}

void MultiLineTextBox::AppendText(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(WithLineFeeds(text));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MultiLineTextBox::ClearText()
{
    if (IsEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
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
    if (Notify(events, event)) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (events.gotFocus) {
        events.gotFocus();
    }
}

} // namespace tintomat
