#pragma once

#include "colorcode/color_value.h"
#include "widgets/modal_dialogs.h"

#include <QGroupBox>
#include <vector>

class QLabel;
class QPushButton;

namespace tintomat {

class Swatch;
class TextBox;

// A group that appends a snippet to the main text: its text, one swatch (a single color) or two
// (a gradient's start and end), a transparency box with its step buttons, "Add" and "Empty".
class SnippetGroup : public QGroupBox
{
    Q_OBJECT
public:
    enum class Kind
    {
        SingleColor,
        Gradient,
    };

    // The object names and captions of the design, which differ between the two groups.
    struct Design
    {
        Kind kind;
        const char* group;
        QString title;
        int top;
        const char* text;
        const char* swatches[2];
        const char* label;
        const char* percent;
        const char* stepUp;
        const char* stepDown;
        const char* add;
        QString addCaption;
        const char* empty;
        QString emptyCaption;
    };
    static const Design kSingleColor;
    static const Design kGradient;

    // The swatches start with these colors, their dialogs too.
    SnippetGroup(const Design& design, std::vector<ColorValue> startColors, ModalDialogs& dialogs,
                 QWidget* form);

    // The percentage serves the map-editor style alone.
    void SetStyle(CodeStyle style);
    // The color of the group's first swatch, as a pick of it would set it.
    void SetColor(ColorValue color);

    // What the group would append now: its text, its swatches' colors, its alpha digits.
    struct Snapshot
    {
        QString text;
        std::vector<ColorValue> colors;
        std::string alpha;
    };
    Snapshot Current() const;
    TextBox* Editor() const { return text_; }

signals:
    void snippetBuilt(const QString& snippet);
    // The first swatch of the single-color group took the focus: Enter now renders.
    void renderShouldBeDefault();

private:
    void TextChanged();
    void PickColor(std::size_t swatch);
    void Add();

    Kind kind_;
    ModalDialogs& dialogs_;
    CodeStyle style_ = CodeStyle::MapEditor;
    TextBox* text_;
    std::vector<Swatch*> swatches_;
    std::vector<ColorDialogComponent> colorDialogs_;
    QLabel* label_;
    TextBox* percent_;
    QPushButton* stepUp_;
    QPushButton* stepDown_;
    QPushButton* addButton_;
    QPushButton* emptyButton_;
};

} // namespace tintomat
