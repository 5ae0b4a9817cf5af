#pragma once

#include "line_document.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <vector>

namespace tintomat {

// Single-line text box. It holds a text of any length, and Enter belongs to the window's default
// button.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    // Replaces the whole text as one step of its own that Ctrl+Z takes back.
    void ReplaceText(const QString& text);

    // Entries of the window's own, shown at the end of the context menu.
    void AddContextEntry(QAction* entry) { entries_.append(entry); }

signals:
    // Every change of the text, by the user or by the program.
    void changed();
    void gotFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<QAction*> entries_;
};

// Multi-line text box with a vertical scroll bar. Its text reads and writes with CR LF line ends
// and comes back exactly as it went in, non-breaking spaces included. Enter belongs to the
// window's default button; Ctrl+Enter types the line break.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString Text() const { return lines_.Text(); }
    // The same text as UTF-8, read in one pass: what a long text costs least to hand on.
    std::string Utf8Text() const { return lines_.Utf8Text(); }
    // The text as it stands, to be read later: a copy is cheaper than the encoding.
    LineDocument::Copy TakeText() const { return lines_.TakeCopy(); }
    bool IsEmpty() const;
    // The text and positions in it, whatever the document holds.
    const LineDocument& Lines() const { return lines_; }
    TextPositions& AccessiblePositions() { return lines_; }
    // Sets the text as it stands at start, with nothing to undo.
    void SetText(const QString& text);
    // Adds the text at the end in time proportional to it, as one step of its own that Ctrl+Z
    // takes back, and scrolls to show the end.
    void AppendText(const QString& text);
    // Empties the box as one step of its own that Ctrl+Z takes back.
    void ClearText();
    // The selected text, or the whole text when nothing is selected, with LF line ends.
    QString SelectionOrAll() const;
    // Replaces the selection, or the whole text when nothing is selected, as one step of its own
    // that Ctrl+Z takes back; the new text stays selected when it replaced a selection.
    void ReplaceSelectionOrAll(const QString& text);
    // Selects the bytes [begin, end) of the text's UTF-8 with CR LF line ends.
    void SelectBytes(std::size_t begin, std::size_t end);
    // Replaces those bytes, or inserts at `begin` when they are none, as one step of its own
    // that Ctrl+Z takes back.
    void ReplaceBytes(std::size_t begin, std::size_t end, const QString& text);

    // Entries of the window's own, shown at the end of the context menu.
    void AddContextEntry(QAction* entry) { entries_.append(entry); }

signals:
    // Every change of the text, by the user or by the program.
    void changed();
    void gotFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Copies the selection as it stands: the plain-text export would turn non-breaking spaces
    // into blanks.
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    LineDocument lines_;
    bool settingText_ = false;
    QList<QAction*> entries_;
};

} // namespace tintomat
