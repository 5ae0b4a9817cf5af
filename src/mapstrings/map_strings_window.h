#pragma once

#include "gamerules/text_kinds.h"
#include "mapuses/string_uses.h"
#include "placeholders/object_tooltips.h"
#include "platform/maps/map_table.h"
#include "replacement_history.h"
#include "stringtable/table_check.h"
#include "toolwindow/tool_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace tintomat {

class MapLevels;
struct MapFolderData;
class ModalDialogs;
class ObjectValues;
class StringFilter;
class StringTableModel;

// "Chaînes de la carte": a map's string table, each string with its object, field, kind, size
// and problems, sorted and filtered; a string taken into the main text and put back, the map
// saved byte for byte but for the strings edited. A tool window of the main window.
class MapStringsWindow : public ToolWindow
{
    Q_OBJECT
public:
    MapStringsWindow(QWidget* mainWindow, ModalDialogs& dialogs);
    ~MapStringsWindow() override;

    // Reads the map (a war3map.wts, a map folder, a .w3x or .w3m) and shows its strings; a map
    // that cannot be read is told, and the one open stays.
    bool OpenMap(const QString& path);
    // Where "Remplacer la chaîne" takes the new text from: the main text, as the map holds it.
    void SetTextSource(std::function<std::string()> source) { source_ = std::move(source); }
    // Writes the map, and the translation beside it; false when one could not be written (told).
    bool Save();
    // A translation of the map shown beside it: one of its folder's languages, or a table of
    // another file; false when it cannot be read (told).
    bool CompareWith(const QString& path, const QString& language);
    // "war3map.wts : 412 chaînes, 3 avec des erreurs"; empty while no map is open.
    QString Summary() const;
    // Before the program ends: edits not yet written saved or dropped as the user answers;
    // false when the user goes back, or the save failed.
    bool SettleBeforeQuitting();

    // The string the main text was taken from, which "Remplacer la chaîne" writes; nothing
    // when none was taken, or the main text was cleared since.
    const std::optional<TableStringRef>& Taken() const { return taken_; }

    QTableView* View() const { return view_; }
    StringTableModel* Model() const { return model_; }
    // What the map's object data says of its levels; none for a table on its own.
    const MapLevels* Levels() const { return levels_.get(); }

public slots:
    // The main text no longer comes from the string taken (it was cleared).
    void ForgetTaken();
    // The last replacement taken back, or made again.
    void Undo();
    void Redo();

signals:
    // A string was chosen: its text as the map holds it, its kind of text, and for a tooltip's
    // body the title the game sets above it, the same object's Tip, as the map holds it.
    void stringChosen(const QString& text, TextKind kind, const std::optional<QString>& title);
    // The open map, its count of strings with errors, or whether it was edited, changed.
    void summaryChanged(const QString& summary);
    // A string was chosen: the map's objects, whose values fill its placeholders (nothing
    // without object data), and where it is a level's tooltip, its object's levels.
    void levelsChosen(std::shared_ptr<const ObjectValues> values,
                      const std::optional<PreviewLevels>& levels);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Choose(const QModelIndex& index);
    // An inline string taken into the main text, as a table's is; one only read too, for the
    // game's preview, though "Remplacer" does not write it.
    void ChooseInline(std::size_t at);
    // The title of an inline body: the Tip of its object at its level, inline.
    std::optional<QString> InlineTitle(const StringPlace& body, std::string_view titleField) const;
    // The text of an object's field `titleField` in the table of that side.
    std::optional<QString> TableTitle(const std::string& object, std::string_view titleField,
                                      TableSide side) const;
    // A string's text now, of a table or inline; nothing when it is no longer there.
    std::optional<std::string> CurrentText(const TableStringRef& string) const;
    // Whether "Remplacer" may write it: a table's string or an object's inline one.
    bool Writable(const TableStringRef& string) const;
    // The certain fixes of an inline string added to a correction's step.
    void FixInline(std::size_t at, std::vector<Replacement>& step, QStringList& told);
    // The map's own files read again (after they were written, or their edits dropped).
    void ReadMapDataAgain();
    // The objects' levels and values, as the map's files now hold them, and the table's
    // placeholders checked against them.
    void ReadLevels(std::shared_ptr<const MapFolderData> read);
    // The title of a row's string where it is a tooltip's body: its object's Tip, from the
    // same side as the body.
    std::optional<QString> TitleOf(int row, TableSide side) const;
    void ReplaceChosen();
    // "Écrire les niveaux…": the chosen string's object's levels made from level 1's, those
    // the user keeps written as one step of the history.
    void WriteLevels();
    // The object of levels of the view's current row, if any.
    std::optional<std::string> CurrentLevelObject() const;
    // "Corriger les chaînes…": the certain fixes in every string shown, one step of the history.
    void FixShownStrings();
    // The language shown brought in step with the source, written, what was done told.
    void SynchronizeLanguage();
    // Writes `text` into a string of either table; false when refused (told).
    bool Write(const TableStringRef& string, const std::string& text);
    void ShowSummary();
    // The strings' own column at least half the list wide, so that they are in sight at the
    // window's least width, whatever the length of the first ones.
    void KeepTextInSight();
    // "Remplacer la chaîne 1213": the button says where it writes, and the history what it
    // can take back.
    void ShowTaken();
    // A table read anew (`readAnew` another table than before): the replacements made are
    // behind the tables, and a string taken from a table that changed is forgotten.
    void TablesReplaced(std::optional<TableSide> readAnew);
    // The files that "Enregistrer" writes now, as the user knows them.
    QString FilesToWrite() const;
    void ChooseTranslation();
    void ListLanguages();
    // A language of the game the folder has no table for, started from the source.
    void StartLanguage(const QString& language);
    bool AnyEdited() const;
    // Edits not yet written saved, dropped or kept as the user answers `question`; false when
    // they stay (the user went back, or the save failed).
    bool SettleChanges(const QString& question);
    // Before another translation takes the place of the one shown: its edits saved, or left to
    // go, as the user answers; false when the user goes back (the list shows it again) or the
    // save failed.
    bool SettleTranslation();
    // The translation beside the map written, its folder made for a new language; false when
    // it could not be (told).
    bool SaveTranslation();
    // The translation's table replaced by `bytes` and shown as they stand, the summary left to
    // the caller; false when it could not be written (told).
    bool WriteTranslation(std::string bytes, std::optional<TableSide> readAnew);

    ModalDialogs& dialogs_;
    std::function<std::string()> source_;
    MapTable map_;
    QString opened_; // what was opened: a folder's languages are beside its own table
    std::optional<DataFields> fromData_; // what the map's own files say of its strings
    std::optional<MapTable> translationMap_;
    QString translationName_;
    QComboBox* languages_;
    QPushButton* compare_;
    StringTableModel* model_;
    StringFilter* filter_;
    QLineEdit* search_;
    QCheckBox* onlyProblems_;
    QComboBox* unfielded_;
    QTableView* view_;
    std::optional<TableStringRef> taken_;
    ReplacementHistory history_;
    QAction* undo_;
    QAction* redo_;
    QPushButton* replace_;
    QPushButton* writeLevels_;
    std::shared_ptr<const MapLevels> levels_;
    QPushButton* fix_;
    QPushButton* synchronize_;
    QPushButton* save_;
    QLabel* summary_;
};

} // namespace tintomat
