/*
 * Gives assistive technology a read-only text reading of the preview. A factory registered with Qt
 * is handed an object and answers with an accessible interface: the text view gets one that serves
 * the drawn title and body as a single string, the window gets Qt's plain widget interface in the
 * window role. Nothing is cached, so each query rebuilds the string from what the view holds at
 * that moment.
 */
#include "game_preview_accessible.h"

#include "game_preview_window.h"
#include "game_text_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tintomat {

namespace {

// The lines the view draws, as one text.
QString DrawnText(const GameText& game)
{
    QString text;
    for (std::size_t line = 0; line < game.LineCount(); ++line) {
        // The break goes in front of each line but the first, so "a" and "b" give "a\nb" with no
        // newline at the end.
        if (line > 0) {
            text += u'\n';
        }
        for (const GameRun& run : game.Line(line)) {
            const std::string_view characters = game.Text(run);
            text += QString::fromUtf8(characters.data(), static_cast<qsizetype>(characters.size()));
        }
    }
    return text;
}

// Qt asks for the widget part and the text part separately, hence the two bases. Selection, caret
// and scrolling calls do nothing, since the text can only be read.
class AccessibleGameText final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleGameText(GameTextView* view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
    QString text(QAccessible::Text t) const override
    {
        // The whole drawn text is the value; the name and description still come from the widget.
        return t == QAccessible::Value ? Drawn() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            // The text interface is the second base, so its address differs from that of the
            // object: the cast must come before the pointer turns into void*.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Nothing of the drawn text is selected or has a caret.
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 2 and 5 give the three UTF-16 units from position 2.
        return Drawn().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Drawn().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The title first, where the box has one, as it is drawn.
    QString Drawn() const
    {
        // The cast holds because the constructor takes nothing but a GameTextView.
        const auto* view = static_cast<GameTextView*>(widget());
        const QString body = DrawnText(view->Text());
        return view->Title() ? DrawnText(*view->Title()) + u'\n' + body : body;
    }
};

QAccessibleInterface* GamePreviewAccessible(const QString&, QObject* object)
{
    // Any other object gets null, which leaves it to Qt's remaining factories.
    if (auto* view = qobject_cast<GameTextView*>(object)) {
        return new AccessibleGameText(view);
    }
    if (auto* window = qobject_cast<GamePreviewWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void MakeGamePreviewAccessible()
{
    // Each preview window calls this when it is built; removing the factory first keeps it
    // installed once.
    QAccessible::removeFactory(GamePreviewAccessible);
    QAccessible::installFactory(GamePreviewAccessible);
}

} // namespace tintomat
