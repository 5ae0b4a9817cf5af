/*
 * Presents a plain text box to assistive tools through Qt's accessibility interfaces. Callers
 * count in text positions, while cursors count in document positions, where every block boundary
 * takes one place, even where the next block only continues the line. Offsets coming in are
 * clamped and converted through `positions_` before they reach a cursor, and cursor positions are
 * converted back on the way out. Edits go to `positions_` as text offsets. The two free functions
 * do such a conversion for a document whose continuing blocks `continues` recognizes.
 */
#include "accessible_text.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tintomat {

// Walks the blocks, counting a line break only in front of a block that does not continue the
// last. With blocks "abc", "de" (continuing) and "f", the text is "abcde\nf": position 4 passes
// the first block, lineStart becomes 3, and the result is 4 + 1 = 5, between d and e.
int DocumentPositionSkipping(const QTextDocument* document, qsizetype textPosition,
                             bool (*continues)(const QTextBlock&))
{
    qsizetype lineStart = 0; // the text position where the block's text starts
    QTextBlock block = document->begin();
    for (;;) {
        const QTextBlock next = block.next();
        // A block's length counts its separator, which is no part of its text.
        const qsizetype length = block.length() - 1;
        // A position at a joint, such as 3 in that example, stays at the end of the earlier block.
        // In the last block, min() holds a position beyond the text to its end.
        if (textPosition <= lineStart + length || !next.isValid()) {
            return block.position() + static_cast<int>(std::min(textPosition - lineStart, length));
        }
        lineStart += length + (continues(next) ? 0 : 1);
        block = next;
    }
}

// The way back: each continuing block starting at or before the position has put one uncounted
// boundary in front of it. In the example above, document position 5 has one such block, giving 4.
// Positions 3 and 4, on either side of the joint, both give 3.
qsizetype TextPositionSkipping(const QTextDocument* document, int documentPosition,
                               bool (*continues)(const QTextBlock&))
{
    qsizetype skipped = 0;
    // The first block has no boundary before it, so the count starts at the second.
    for (QTextBlock block = document->begin().next();
         block.isValid() && block.position() <= documentPosition; block = block.next()) {
        skipped += continues(block) ? 1 : 0;
    }
    return documentPosition - skipped;
}

AccessibleText::AccessibleText(QPlainTextEdit* box, TextPositions& positions)
    : QAccessibleWidget(box, QAccessible::EditableText), positions_(positions)
{
}

// The constructor takes only a QPlainTextEdit, so the cast needs no check.
QPlainTextEdit* AccessibleText::Box() const
{
    return static_cast<QPlainTextEdit*>(widget());
}

// The end itself is a valid offset: in a text of 7 characters, -1 becomes 0, 7 stays and 9 becomes
// 7.
int AccessibleText::Clamped(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

QAccessible::State AccessibleText::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.readOnly = Box()->isReadOnly();
    state.editable = !Box()->isReadOnly();
    return state;
}

QString AccessibleText::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        return positions_.TextBetween(0, positions_.TextLength());
    }
    return QAccessibleWidget::text(t);
}

void* AccessibleText::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface) {
        // The caller gets a bare void*, so the cast must pick the interface's own base subobject;
        // plain `this` could point elsewhere.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    // This is where a read-only box is kept from edits: the editing methods below do not check for
    // it themselves.
    if (t == QAccessible::EditableTextInterface && !Box()->isReadOnly()) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Box()->textCursor();
    // Without a selection, or for another index, both offsets stay 0. selectionStart() is the
    // lower end whichever way the user selected.
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = static_cast<int>(positions_.TextPosition(cursor.selectionStart()));
        *endOffset = static_cast<int>(positions_.TextPosition(cursor.selectionEnd()));
    }
}

int AccessibleText::selectionCount() const
{
    return Box()->textCursor().hasSelection() ? 1 : 0;
}

// The box has one selection at most, so adding one replaces it.
void AccessibleText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        // textCursor() gives a copy; the box changes only once it is set back.
        QTextCursor cursor = Box()->textCursor();
        cursor.clearSelection();
        Box()->setTextCursor(cursor);
    }
}

void AccessibleText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) {
        return;
    }
    // The anchor goes to the start and the caret to the end, so a start behind the end selects
    // backwards and equal offsets select nothing.
    QTextCursor cursor(Box()->document());
    cursor.setPosition(positions_.DocumentPosition(Clamped(startOffset)));
    cursor.setPosition(positions_.DocumentPosition(Clamped(endOffset)), QTextCursor::KeepAnchor);
    Box()->setTextCursor(cursor);
}

int AccessibleText::cursorPosition() const
{
    return static_cast<int>(positions_.TextPosition(Box()->textCursor().position()));
}

void AccessibleText::setCursorPosition(int position)
{
    QTextCursor cursor = Box()->textCursor();
    // Moving without KeepAnchor also drops the selection.
    cursor.setPosition(positions_.DocumentPosition(Clamped(position)));
    Box()->setTextCursor(cursor);
}

QString AccessibleText::text(int startOffset, int endOffset) const
{
    return positions_.TextBetween(Clamped(startOffset), Clamped(endOffset));
}

int AccessibleText::characterCount() const
{
    return static_cast<int>(positions_.TextLength());
}

QRect AccessibleText::characterRect(int offset) const
{
    QTextCursor cursor(Box()->document());
    cursor.setPosition(positions_.DocumentPosition(Clamped(offset)));
    // cursorRect() gives the caret's rectangle in viewport coordinates, so the width comes from
    // the character's advance and the corner is mapped to the screen.
    QRect place = Box()->cursorRect(cursor);
    // At the end of the text both offsets clamp to the same place, leaving no character to
    // measure.
    const QString character = positions_.TextBetween(Clamped(offset), Clamped(offset + 1));
    place.setWidth(QFontMetrics(Box()->font()).horizontalAdvance(character));
    place.moveTopLeft(Box()->viewport()->mapToGlobal(place.topLeft()));
    return place;
}

int AccessibleText::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Box()->viewport()->mapFromGlobal(point);
    // cursorForPosition() would give the nearest position even for a point outside, so that case
    // is told apart first.
    if (!Box()->viewport()->rect().contains(local)) {
        return -1;
    }
    return static_cast<int>(positions_.TextPosition(Box()->cursorForPosition(local).position()));
}

// Scrolling follows the caret, which setSelection() leaves at `endIndex`; the user's selection is
// replaced on the way.
void AccessibleText::scrollToSubstring(int startIndex, int endIndex)
{
    setSelection(0, startIndex, endIndex);
    Box()->ensureCursorVisible();
}

QString AccessibleText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The text has no attributes of its own to tell: one run over all of it.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleText::deleteText(int startOffset, int endOffset)
{
    positions_.Replace(Clamped(startOffset), Clamped(endOffset), QString());
}

void AccessibleText::insertText(int offset, const QString& text)
{
    // An empty range replaces nothing, so the text is only inserted.
    positions_.Replace(Clamped(offset), Clamped(offset), text);
}

void AccessibleText::replaceText(int startOffset, int endOffset, const QString& text)
{
    positions_.Replace(Clamped(startOffset), Clamped(endOffset), text);
}

} // namespace tintomat
