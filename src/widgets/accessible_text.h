#pragma once

#include <QAccessibleWidget>
#include <QString>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;

namespace tintomat {

// The text a box shows and positions in it, whatever its document holds: a document may hold
// one line in several blocks, which a screen reader must not read as line breaks.
class TextPositions
{
public:
    virtual ~TextPositions() = default;
    virtual qsizetype TextLength() const = 0;
    // The text between two positions, with LF line ends.
    virtual QString TextBetween(qsizetype from, qsizetype to) const = 0;
    virtual int DocumentPosition(qsizetype textPosition) const = 0;
    virtual qsizetype TextPosition(int documentPosition) const = 0;
    // Replaces the text between two positions; a text that cannot be edited ignores it.
    virtual void Replace(qsizetype from, qsizetype to, const QString& text) = 0;
};

// Positions of a document's text in which some block separators are not characters (those
// before the blocks for which `continues` holds), in the document and back.
int DocumentPositionSkipping(const QTextDocument* document, qsizetype textPosition,
                             bool (*continues)(const QTextBlock&));
qsizetype TextPositionSkipping(const QTextDocument* document, int documentPosition,
                               bool (*continues)(const QTextBlock&));

// A plain-text box as assistive technologies read and edit it: the text, the caret, the
// selection and the characters' places, all in positions of the text the user sees.
class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    AccessibleText(QPlainTextEdit* box, TextPositions& positions);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QPlainTextEdit* Box() const;
    int Clamped(int offset) const;

    TextPositions& positions_;
};

} // namespace tintomat
