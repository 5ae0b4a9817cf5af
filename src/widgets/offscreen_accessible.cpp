/*
 * Gives marked widgets an accessible interface that adds the off-screen state while still telling
 * the role, value and text of the control. Marking sets a property on the widget and installs a
 * factory; when Qt next needs an interface for an object, the factory reads that property and
 * picks a class by the widget's type. The classes keep no data of their own: their calls read or
 * change the live widget. Qt caches the interfaces it makes, so one made before the mark has to be
 * dropped for the new one to take its place.
 */
#include "offscreen_accessible.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace tintomat {

namespace {

// The dynamic property that carries the mark from MarkOffScreen to the factory, which Qt also
// calls for unmarked objects.
constexpr const char* kOffScreen = "tintomatOffScreen";

class OffScreenControl : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        // Starts from the widget's usual state, so that focus, disabled and the like are still
        // told.
        QAccessible::State state = QAccessibleWidget::state();
        state.offscreen = true;
        return state;
    }
};

class OffScreenButton final : public OffScreenControl
{
public:
    explicit OffScreenButton(QAbstractButton* button)
        : OffScreenControl(button, QAccessible::Button)
    {
    }

    QStringList actionNames() const override
    {
        // The base class offers actions of its own, such as taking the focus; pressing comes ahead
        // of them, under the name doAction compares with.
        return QStringList{pressAction()} + OffScreenControl::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            // The cast holds because the constructor takes nothing but a QAbstractButton. click()
            // does nothing on a disabled button.
            static_cast<QAbstractButton*>(widget())->click();
            return;
        }
        OffScreenControl::doAction(action);
    }
};

class OffScreenSlider final : public OffScreenControl, public QAccessibleValueInterface
{
public:
    explicit OffScreenSlider(QAbstractSlider* slider)
        : OffScreenControl(slider, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast must name the interface before the pointer becomes void*: that base lies at
        // another address than the object's start, and the caller casts straight back to it.
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return OffScreenControl::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(Slider()->value())
                                       : OffScreenControl::text(t);
    }
    QVariant currentValue() const override { return Slider()->value(); }
    // QAbstractSlider::setValue brings a number outside the range back to its nearest end.
    void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    QAbstractSlider* Slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

class OffScreenLineEdit final : public OffScreenControl,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface
{
public:
    explicit OffScreenLineEdit(QLineEdit* edit) : OffScreenControl(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return OffScreenControl::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Edit()->text() : OffScreenControl::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has one selection at most, index 0. Any other index, or no selection, leaves
        // both offsets at 0.
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3.
        Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    // Out of sight: no character has a place on the screen.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, whatever the offset asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting is replacing with an empty text, and inserting is replacing an empty range, so
        // every edit goes through replaceText.
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        // The text is set anew as a whole, which moves the cursor to the end and clears the undo
        // history.
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* OffScreenAccessible(const QString&, QObject* object)
{
    // Returning null lets Qt go on to its other factories, so unmarked widgets keep their usual
    // interface.
    if (!object || !object->property(kOffScreen).toBool()) {
        return nullptr;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        return new OffScreenLineEdit(edit);
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(object)) {
        return new OffScreenSlider(slider);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return new OffScreenButton(button);
    }
    return nullptr;
}

} // namespace

void MarkOffScreen(QWidget* control)
{
    control->setProperty(kOffScreen, true);
    // Once for all controls.
    QAccessible::removeFactory(OffScreenAccessible);
    // Taking the factory out first leaves a single entry in Qt's list, however many controls are
    // marked.
    QAccessible::installFactory(OffScreenAccessible);
    // An interface made for it before (setting its name or description makes one) is made
    // anew, by the factory above.
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(control)) {
        // The query above makes an interface if there was none yet; dropping that one is harmless,
        // as the next query makes another.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    }
}

} // namespace tintomat
