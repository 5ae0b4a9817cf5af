#pragma once

#include "colorcode/color_value.h"
#include "gamerules/text_kinds.h"
#include "toolwindow/tool_window.h"
#include "workshopmodel/workshop_model.h"

#include <string>
#include <vector>

class QFormLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tintomat {

class ChosenColor;
class ColorPalettes;
class GradientBar;
class GradientOptions;
class LiveColorPicker;
class ModalDialogs;
class PresetKeeping;
class StopRows;
class WorkshopResult;

// "Atelier de dégradés": a gradient of many stops over a text, mixed per channel or in OKLab,
// with the savings that make it fit the game's 1023 bytes, drawn live as the game draws it. A
// tool window of the main window; "Appliquer" hands the snippet back. The gradient is the
// model's: the window draws it and sends it what the user does.
class GradientWorkshop : public ToolWindow
{
    Q_OBJECT
public:
    GradientWorkshop(QWidget* mainWindow, ModalDialogs& dialogs);
    ~GradientWorkshop() override;

    // Opens on the gradient it had (kept between runs), or the first time on the stops given;
    // on `text` when it is the main text's selection or the workshop has no text of its own.
    // `besideBytes` is the size of the rest of the main text, which the snippet joins.
    void Open(const QString& text, const std::vector<ColorValue>& stops, std::string alpha,
              CodeStyle style, std::size_t besideBytes, bool onSelection = false);
    // The main window's style switched: hex tags and no savings in the forum's.
    void SetStyle(CodeStyle style);
    // The kind of text the main text is, whose budget the size line names.
    void SetKind(TextKind kind);
    // The main text was edited: the size of its rest, which the snippet joins.
    void SetBesideBytes(std::size_t besideBytes);
    // The snippet as the window stands.
    std::string Snippet() const;
    GradientBar* Bar() const { return bar_; }
    // The stop the bar's handle, the hex field and the palettes act on.
    int ChosenStop() const { return model_.Chosen(); }
    // The gradient of a colored text taken back: its letters become the text, its colors the
    // fewest stops that give them back, what stands around it kept; a text with no gradient is
    // told.
    void TakeBack(const QString& colored);
    // Every change of stops, places, colors, mixing and savings is a step.
    void Undo();
    void Redo();

protected:
    void hideEvent(QHideEvent* event) override;

signals:
    void applied(const QString& snippet);

private:
    // The window's parts, each with what it does.
    QWidget* MakeText();
    void MakeBar();
    void MakeStops();
    QLayout* MakeQuickActions();
    QLayout* MakeChosenColor();
    void MakeLivePicking();
    void AddUndoKeys();

    void SetChosenColor(ColorValue color);
    // The model drawn: every control, the bar, the code, the preview and the size line.
    void Draw();

    WorkshopModel model_;
    ModalDialogs& dialogs_;
    CodeStyle style_ = CodeStyle::MapEditor;
    std::string alpha_ = "FF";
    std::size_t besideBytes_ = 0;
    TextKind kind_ = TextKind::Tooltip;
    bool kept_ = false; // the workshop has a gradient of its own, or was given one
    int liveStop_ = 0;  // the stop the live picker colors
    QLineEdit* text_;
    GradientBar* bar_;
    StopRows* stops_;
    QPushButton* addStop_;
    ChosenColor* chosen_;
    LiveColorPicker* live_;
    PresetKeeping* presets_;
    ColorPalettes* palettes_;
    GradientOptions* options_;
    WorkshopResult* result_;
};

} // namespace tintomat
