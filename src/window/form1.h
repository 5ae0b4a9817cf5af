#pragma once

#include "widgets/modal_dialogs.h"

#include <QDialog>
#include <memory>

class QMenu;

namespace tintomat {

class GamePreviewWindow;
class GradientWorkshop;
class HelpWindow;
class InfoGroup;
class MapStringsWindow;
class MainTextGroup;
class PreviewCommand;
class RgbGroup;
class SnippetGroup;
class StyleGroup;

// The program's one window: it composes the groups and wires them together.
class Form1 : public QDialog
{
    Q_OBJECT
public:
    // The dialogs default to Qt's own; a test passes its own answers.
    explicit Form1(std::unique_ptr<ModalDialogs> dialogs = std::make_unique<QtModalDialogs>(),
                   QWidget* parent = nullptr);
    ~Form1() override;

    PreviewCommand& Preview();
    GamePreviewWindow* GamePreview() const { return gamePreview_; }
    GradientWorkshop* Workshop() const { return workshop_; }
    MapStringsWindow* MapStrings() const { return mapStrings_; }
    HelpWindow* Help() const { return help_; }
    // "Chaînes de la carte" on a map (a .w3x, .w3m, .wts or a map folder), as the program
    // started for it or a recent map opens it.
    void OpenMap(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A map's string table dropped on the window opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetTabOrder();
    void ConnectGamePreview();
    void AddQuitShortcut();
    void ConnectWorkshop();
    void OpenWorkshop();
    void ConnectMapStrings();
    void ChooseMap();
    void ChooseMapFolder();
    // The maps opened last, newest first, kept between runs, in the main text's menu.
    void RememberMap(const QString& path);
    void ListRecentMaps();
    std::size_t BytesBesideTheWorkshop() const;
    void SwitchStyle(CodeStyle style);

    std::unique_ptr<ModalDialogs> dialogs_;
    MainTextGroup* mainText_;
    SnippetGroup* singleColor_;
    SnippetGroup* gradient_;
    StyleGroup* style_;
    InfoGroup* info_;
    RgbGroup* rgb_;
    GamePreviewWindow* gamePreview_;
    GradientWorkshop* workshop_;
    MapStringsWindow* mapStrings_;
    QMenu* recentMaps_;
    HelpWindow* help_;
    CodeStyle codeStyle_ = CodeStyle::MapEditor;
    // The workshop was opened on a selection of the main text, which "Appliquer" replaces.
    bool workshopOnSelection_ = false;
};

} // namespace tintomat
