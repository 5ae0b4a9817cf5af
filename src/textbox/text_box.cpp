#include "text_box.h"

#include "widgets/context_menu.h"

#include <QAbstractUndoItem>
#include <QAccessible>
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

// Screen readers read the box's text, not its document, which may hold a line in pieces.
QAccessibleInterface* AccessibleBox(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<MultiLineTextBox*>(object)) {
        return new AccessibleText(box, box->AccessiblePositions());
    }
    return nullptr;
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

void TextBox::contextMenuEvent(QContextMenuEvent* event)
{
    ShowWithEntries(std::unique_ptr<QMenu>(createStandardContextMenu()), entries_,
                    event->globalPos());
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent), lines_(document())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    // Once for all boxes.
    QAccessible::removeFactory(AccessibleBox);
    QAccessible::installFactory(AccessibleBox);
    // Changes are told by what they touched, so that noticing one costs nothing on a long text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed != 0 || added != 0) && !settingText_) {
            emit changed();
        }
    });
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
    lines_.SetText(text);
    setTextCursor(QTextCursor(document()));
    settingText_ = false;
    emit changed();
}

void MultiLineTextBox::AppendText(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    AsOwnStep(document(), [this, &text](QTextCursor& cursor) {
        cursor.movePosition(QTextCursor::End);
        lines_.Insert(cursor, text);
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

QString MultiLineTextBox::SelectionOrAll() const
{
    const QTextCursor cursor = textCursor();
    return cursor.hasSelection() ? lines_.SelectedText(cursor) : lines_.Text(u"\n");
}

void MultiLineTextBox::ReplaceSelectionOrAll(const QString& text)
{
    QTextCursor cursor = textCursor();
    const bool selected = cursor.hasSelection();
    if (!selected) {
        cursor.select(QTextCursor::Document);
    }
    const int start = cursor.selectionStart();
    AsOwnStep(document(), [&](QTextCursor&) { lines_.Insert(cursor, text); });
    if (selected) {
        const int end = cursor.position();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void MultiLineTextBox::SelectBytes(std::size_t begin, std::size_t end)
{
    setTextCursor(lines_.SelectBytes(begin, end));
}

void MultiLineTextBox::ReplaceBytes(std::size_t begin, std::size_t end, const QString& text)
{
    QTextCursor cursor = lines_.SelectBytes(begin, end);
    AsOwnStep(document(), [&](QTextCursor&) { lines_.Insert(cursor, text); });
    setTextCursor(cursor);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        if (event->modifiers() & Qt::ControlModifier) {
            QTextCursor cursor = textCursor();
            lines_.InsertLineBreak(cursor);
            setTextCursor(cursor);
            return;
        }
        // Plain Enter belongs to the window's default button.
        event->ignore();
        return;
    }
    lines_.Press(*this, event, [this, event] { QPlainTextEdit::keyPressEvent(event); });
}

void MultiLineTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    ShowWithEntries(std::unique_ptr<QMenu>(createStandardContextMenu(event->pos())), entries_,
                    event->globalPos());
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    mime->setText(lines_.SelectedText(textCursor()));
    return mime;
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source)
{
    // A pasted long line goes in as pieces. Qt pastes any other text as a fragment of blocks of
    // their own format, which start lines even in a piece.
    const QString text = source->hasText() ? source->text() : QString();
    if (!LineDocument::HasLongLine(text)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    lines_.Insert(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace tintomat
