#pragma once

#include "colorcode/color_value.h"
#include "colorcode/gradient_text.h"
#include "gamerules/text_kinds.h"
#include "gradient_presets.h"
#include "toolwindow/tool_window.h"
#include "workshop_state.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFormLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace tintomat {

// Which preset an item of the workshop's list stands for.
struct PresetItem
{
    bool user;      // one of the user's, else a built-in one
    std::size_t at; // its place among them
};

class GameTextView;
class GradientBar;
class ModalDialogs;
class Swatch;

// "Atelier de dégradés": a gradient of many stops over a text, mixed per channel or in OKLab,
// with the savings that make it fit the game's 1023 bytes, drawn live as the game draws it. A
// tool window of the main window; "Appliquer" hands the snippet back.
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
    int ChosenStop() const { return chosen_; }
    // The gradient of a colored text taken back: its letters become the text, its colors the
    // fewest stops that give them back; a text with no gradient is told.
    void TakeBack(const QString& colored);
    // Every change of stops, places, colors, mixing and savings is a step.
    void Undo();
    void Redo();

protected:
    void hideEvent(QHideEvent* event) override;

signals:
    void applied(const QString& snippet);

private:
    struct StopRow
    {
        QWidget* row;
        QLabel* marker;
        Swatch* swatch;
        QSpinBox* place; // -1: spread among its neighbours
        QPushButton* up;
    };
    // The window's parts, each with what it does.
    QWidget* MakeText();
    QWidget* MakeStops();
    QLayout* MakeQuickActions();
    QLayout* MakePresetKeeping();
    QLayout* MakeRecentColors();
    QLayout* MakePlayerPalette();
    void AddMixingAndSavings(QFormLayout& form);
    void MakeResult(QVBoxLayout& layout);
    QLayout* MakeChosenColor();
    void AddUndoKeys();

    WorkshopState Capture() const;
    void Restore(const WorkshopState& state);
    // The state as it now stands made an undo step, unless it is the last one.
    void Record();
    void Choose(int stop);
    void SetChosenColor(ColorValue color);
    void ReadHex();
    void PickLive();
    void MoveStop(int stop, int place);
    void AddStopAt(int place);
    void AddAfterChosen();
    void RemoveAt(int stop);
    std::vector<std::pair<ColorValue, int>> Stops() const;

    void AddStop(ColorValue color, int place = -1);
    // The stops replaced by these, placed as given (-1: spread).
    void SetStops(const std::vector<std::pair<ColorValue, int>>& stops);
    void ChoosePreset(int index);
    void ApplyBuiltIn(const BuiltInPreset& preset);
    void ApplyPreset(const GradientStyle& gradient);
    void SavePreset();
    void ExportPreset();
    void ImportPreset();
    void KeepPresets();
    void FillPresets();
    void MoveUp(QWidget* row);
    void RememberColor(ColorValue color);
    void ShowRecentColors();
    void Flip();
    void Randomize();
    GradientStyle Gradient() const;
    void Update();

    // While one lives, the gradient is made again once, at its end, however many changes it
    // spans.
    class OneUpdate
    {
    public:
        explicit OneUpdate(GradientWorkshop& workshop);
        ~OneUpdate();
        OneUpdate(const OneUpdate&) = delete;
        OneUpdate& operator=(const OneUpdate&) = delete;

    private:
        GradientWorkshop& workshop_;
    };
    int batch_ = 0;
    bool updateWaiting_ = false;
    // While a drag or the live color dialog goes on, its changes make one step at its end.
    bool holding_ = false;
    bool restoring_ = false;
    std::vector<WorkshopState> history_;
    std::size_t now_ = 0; // the step shown, in history_
    bool kept_ = false;   // the workshop has a gradient of its own, or was given one

    ModalDialogs& dialogs_;
    CodeStyle style_ = CodeStyle::MapEditor;
    std::string alpha_ = "FF";
    std::size_t besideBytes_ = 0;
    TextKind kind_ = TextKind::Tooltip;
    QLineEdit* text_;
    QVBoxLayout* stopsLayout_;
    std::vector<StopRow> stops_;
    QPushButton* addStop_;
    GradientBar* bar_;
    int chosen_ = 0;
    QLineEdit* hex_;
    QLabel* hexRefusal_;
    QColorDialog* live_ = nullptr;
    ColorValue liveBefore_ = 0;
    int liveStop_ = 0;
    QPlainTextEdit* code_;
    QLabel* taken_;
    QComboBox* space_;
    QCheckBox* reachEnd_;
    QCheckBox* noClosing_;
    QCheckBox* bareBlanks_;
    QSpinBox* letters_;
    QCheckBox* budget_;
    QSpinBox* budgetBytes_;
    GameTextView* preview_;
    QLabel* size_;
    QPushButton* apply_;
    QComboBox* presets_;
    QLineEdit* presetName_;
    std::vector<GradientPreset> userPresets_;
    std::vector<Swatch*> recent_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace tintomat

Q_DECLARE_METATYPE(tintomat::PresetItem)
