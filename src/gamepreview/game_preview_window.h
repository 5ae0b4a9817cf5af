#pragma once

#include "colorcode/color_value.h"
#include "gamerules/game_text.h"
#include "gamerules/text_fixes.h"
#include "placeholders/object_tooltips.h"
#include "placeholders/placeholder_fill.h"
#include "toolwindow/tool_window.h"

#include <QTimer>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QListWidgetItem;

namespace tintomat {

class GameTextView;
class ObjectValues;

// "Aperçu du jeu": the main text as Warcraft III draws it, and beneath it what the game would
// show as problems. A tool window of the main window that follows the text as it is typed.
class GamePreviewWindow : public ToolWindow
{
    Q_OBJECT
public:
    explicit GamePreviewWindow(QWidget* mainWindow);
    ~GamePreviewWindow() override;

    // Brings the window up to date with the text and shows it.
    void Open();
    // The window follows this text; it reads it again after each change, once it is idle.
    void SetTextSource(std::function<std::string()> source);
    void SetStyle(CodeStyle style);
    // Reads the text and draws it now instead of at the next idle moment.
    void UpdateNow();

    GameTextView* View() const { return view_; }
    QListWidget* Problems() const { return problems_; }
    QComboBox* TextKindChoice() const { return kind_; }
    QCheckBox* RemarksShown() const { return remarks_; }
    QComboBox* WidthChoice() const { return width_; }
    // The kind of text chosen, which sets the budget the text is measured against.
    TextKind Kind() const;
    void SetKind(TextKind kind);
    // The title of the box the text is the body of, as the map holds it (the same object's
    // Tip), shown above it while the text is read as a tooltip's body; nothing for none.
    void SetTitle(std::optional<std::string> title);

    // The open map's objects, whose values fill the placeholders; nothing when no map is open,
    // and every placeholder is drawn as its key.
    void SetObjectValues(std::shared_ptr<const ObjectValues> values);
    // The levels of the text's object where it has several: the choice "Niveau" shows them and
    // the placeholders are filled at the level chosen; nothing for a text of no such object.
    void SetLevels(std::optional<PreviewLevels> levels);
    QComboBox* LevelChoice() const { return level_; }
    // The level chosen, 1 when there is no choice.
    int Level() const;

public slots:
    void TextChanged();

signals:
    // A problem was activated: the bytes of the main text it is about.
    void problemActivated(std::size_t begin, std::size_t end);
    // "Corriger": the bytes [begin, end) of the main text to be replaced by `text`.
    void fixRequested(std::size_t begin, std::size_t end, const QString& text);
    void kindChanged(TextKind kind);

private:
    void Activate(QListWidgetItem* item);
    // The certain fix of the problem the list's current item stands for, if it has one.
    std::optional<TextFix> CurrentFix() const;
    void FixCurrent();
    void Remember() const;
    // The view set to the width chosen, and the word on how close its lines are.
    void ShowWidth();
    // Lists the problems last read, the remarks only when asked for.
    void ListProblems();

    std::function<std::string()> source_;
    GameTextView* view_;
    QLabel* forumNote_;
    QListWidget* problems_;
    QComboBox* kind_;
    QComboBox* width_;
    QLabel* widthNote_;
    QCheckBox* remarks_;
    QPushButton* fix_;
    std::string read_;          // the text the problems were found in
    FilledPlaces filledPlaces_; // where their places fall in the filled text drawn
    std::optional<std::string> title_;
    std::shared_ptr<const ObjectValues> values_;
    std::optional<PreviewLevels> levels_;
    QComboBox* level_;
    QLabel* levelLabel_;
    QTimer pending_;
    std::vector<GameProblem> found_; // as the last reading kept them, the size last
    std::array<std::size_t, kProblemLevels> leftOut_{};
};

} // namespace tintomat
