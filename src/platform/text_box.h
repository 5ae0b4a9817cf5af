#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <functional>

namespace tintomat {

// What a text box tells its window. Key-down comes before the box handles the key; the character
// notification comes before the character is inserted and may set the code to 0 to discard it.
// Keys that make no character raise key-down only.
struct TextBoxEvents
{
    std::function<void()> changed;
    std::function<void()> gotFocus;
    std::function<void(int keyCode, int shift)> keyDown;
    std::function<void(int& characterCode)> keyPress;
};

// Key codes as the handlers compare them.
enum KeyCode : int
{
    kKeyBackspace = 8,
    kKeyReturn = 13,
    kKeyDelete = 46,
};

// Single-line text box.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    TextBoxEvents events;

    QString Text() const { return text(); }
    void SetText(const QString& text);
    // Replaces the whole text as one step that Ctrl+Z takes back.
    void ReplaceText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// Multi-line text box with a vertical scroll bar. Its text reads and writes with CR LF line ends
// and comes back exactly as it went in, non-breaking spaces included. Enter belongs to the
// window's default button; Ctrl+Enter types the line break.
class MultiLineTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    TextBoxEvents events;

    QString Text() const;
    bool IsEmpty() const;
    // Sets the text as it stands at start, with nothing to undo.
    void SetText(const QString& text);
    // Adds the text at the end in time proportional to it, as one step that Ctrl+Z takes back,
    // and scrolls to show the end.
    void AppendText(const QString& text);
    // Empties the box as one step that Ctrl+Z takes back.
    void ClearText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Copies the selection as it stands: the plain-text export would turn non-breaking spaces
    // into blanks.
    QMimeData* createMimeDataFromSelection() const override;

private:
    bool settingText_ = false;
};

} // namespace tintomat
