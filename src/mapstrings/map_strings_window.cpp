/*
 * Runs the window that lists a map's strings, lets the main text replace them, and writes the
 * files back. The model holds the string table, the strings inline in the map's data and a
 * translation beside. A chosen row is sent out by signals and kept in taken_, which ReplaceChosen
 * writes to later. The commands edit through Write and record what succeeded in history_, one step
 * per command. Both taken_ and history_ name strings by index, so replacing a table has to be
 * followed by TablesReplaced, then ShowSummary to bring the buttons and columns in line.
 */
#include "map_strings_window.h"

#include "game_text_delegate.h"
#include "gamerules/game_locales.h"
#include "gamerules/text_fixes.h"
#include "level_writing_dialog.h"
#include "map_levels.h"
#include "mapuses/data_fields.h"
#include "placeholders/table_placeholders.h"
#include "platform/maps/map_data.h"
#include "platform/maps/map_locales.h"
#include "platform/maps/map_member.h"
#include "string_table_model.h"
#include "stringtable/locale_sync.h"
#include "toolwindow/accessible_names.h"
#include "widgets/modal_dialogs.h"
#include "wording/french_count.h"
#include "wording/sentences.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tintomat {

namespace {

// The data of a language the map's folder does not have yet, offered to start.
constexpr int kNewLanguageRole = Qt::UserRole + 1;

// Shared by the constructor and ShowTaken, which puts it back after an inline string has had a tip
// of its own.
const QString kReplaceTip = QStringLiteral("Met le texte principal à la place de la chaîne d'où il "
                                           "a été pris ; Ctrl+Z dans cette fenêtre l'annule");

} // namespace

// Builds the widgets first and connects them afterwards, so that setting their first values runs
// no slot. Most are made without a parent: putting them in the layout hands them to this window,
// which then deletes them.
MapStringsWindow::MapStringsWindow(QWidget* mainWindow, ModalDialogs& dialogs)
    : ToolWindow(mainWindow, QStringLiteral("chainesDeLaCarte/geometrie")), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("ChainesDeLaCarte"));
    setWindowTitle(QStringLiteral("Chaînes de la carte"));
    setAccessibleName(windowTitle());

    model_ = new StringTableModel(this);
    // The view shows the filter's rows, not the model's. An index coming from the view has to pass
    // through mapToSource before its row can be used on the model or the table, and through
    // mapFromSource the other way.
    filter_ = new StringFilter(this);
    filter_->setSourceModel(model_);
    filter_->setSortRole(StringTableModel::kSortRole);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("ChainesRecherche"));
    search_->setPlaceholderText(QStringLiteral("Rechercher : texte, objet, numéro"));
    search_->setClearButtonEnabled(true);
    NameForScreenReaders(search_, QStringLiteral("Rechercher dans les chaînes"));
    onlyProblems_ = new QCheckBox(QStringLiteral("Seulement les chaînes à problèmes"));
    onlyProblems_->setObjectName(QStringLiteral("ChainesAProblemes"));
    // Triggers', quests' and the map's own texts have no field to tell where they show.
    unfielded_ = new QComboBox;
    unfielded_->setObjectName(QStringLiteral("ChainesSansChamp"));
    for (const TextKind kind : kTextKinds) {
        const std::string_view label = TextKindLabel(kind);
        unfielded_->addItem(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                            static_cast<int>(kind));
    }
    // Chosen before the signal is connected below: the slot calls ShowSummary, which uses buttons
    // and labels that are not made yet at this point.
    unfielded_->setCurrentIndex(unfielded_->findData(static_cast<int>(TextKind::Fragment)));
    unfielded_->setToolTip(QStringLiteral("Le genre des chaînes sans champ : déclencheurs, "
                                          "quêtes, textes de la carte"));
    auto* unfieldedLabel = new QLabel(QStringLiteral("Chaînes sans &champ :"));
    unfieldedLabel->setBuddy(unfielded_);
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("ChainesListe"));
    view_->setModel(filter_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(StringTableModel::Number, Qt::AscendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    // Rows of one height: the view lays out only what it shows, whatever the count.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The texts first, after their numbers: at the window's least width, beside the main
    // window, the strings themselves are what must be in sight, their places a scroll away.
    QHeaderView* columns = view_->horizontalHeader();
    // Moves change the visual order alone, so the logical column numbers used elsewhere stay good.
    // With Number at visual place 0, next runs through 1, 2, 3 and 4, and the four columns land
    // there in the order listed. Each one's visual place is asked for just before its move,
    // because the moves before it may have shifted it.
    int next = columns->visualIndex(StringTableModel::Number) + 1;
    for (const int column : {StringTableModel::Text, StringTableModel::Translated,
                             StringTableModel::Parity, StringTableModel::Problems}) {
        columns->moveSection(columns->visualIndex(column), next++);
    }
    view_->setWordWrap(false);
    NameForScreenReaders(view_, QStringLiteral("Chaînes de la carte"));
    // A view does not take ownership of a column's delegate; having view_ as its parent is what
    // gets it deleted.
    view_->setItemDelegateForColumn(StringTableModel::Text, new GameTextDelegate(view_));
    view_->setItemDelegateForColumn(StringTableModel::Translated, new GameTextDelegate(view_));
    view_->setColumnHidden(StringTableModel::Translated, true);
    view_->setColumnHidden(StringTableModel::Parity, true);
    // A translation beside the source: one of the folder's languages, or another table.
    languages_ = new QComboBox;
    languages_->setObjectName(QStringLiteral("ChainesLangue"));
    languages_->setToolTip(QStringLiteral("Une langue de la carte, montrée à côté de sa source"));
    auto* languagesLabel = new QLabel(QStringLiteral("&Traduction :"));
    languagesLabel->setBuddy(languages_);
    compare_ = new QPushButton(QStringLiteral("Comparer avec…"));
    compare_->setObjectName(QStringLiteral("ChainesComparer"));
    compare_->setToolTip(QStringLiteral("Une autre table, traduction de celle-ci, montrée à côté "
                                        "avec ses écarts"));
    replace_ = new QPushButton(QStringLiteral("Remplacer la chaîne"));
    replace_->setObjectName(QStringLiteral("ChainesRemplacer"));
    replace_->setToolTip(kReplaceTip);
    writeLevels_ = new QPushButton(QStringLiteral("Écrire les niveaux…"));
    writeLevels_->setObjectName(QStringLiteral("ChainesEcrireNiveaux"));
    writeLevels_->setToolTip(QStringLiteral("Fait les niveaux 2 et suivants de l'objet de la "
                                            "chaîne sur son niveau 1 ; Ctrl+Z les annule d'un "
                                            "coup"));
    writeLevels_->setEnabled(false);
    synchronize_ = new QPushButton(QStringLiteral("Synchroniser la langue"));
    synchronize_->setObjectName(QStringLiteral("ChainesSynchroniser"));
    synchronize_->setToolTip(QStringLiteral("Ajoute à la langue montrée les chaînes de la source "
                                            "qui lui manquent, reprend les commentaires de "
                                            "l'éditeur, et l'écrit"));
    fix_ = new QPushButton(QStringLiteral("Corriger les chaînes…"));
    fix_->setObjectName(QStringLiteral("ChainesCorriger"));
    fix_->setToolTip(QStringLiteral("Corrige dans les chaînes montrées, et dans leur traduction "
                                    "à côté, les fautes dont l'intention est sûre ; Ctrl+Z les "
                                    "rétablit en une fois"));
    save_ = new QPushButton(QStringLiteral("Enregistrer la carte"));
    save_->setObjectName(QStringLiteral("ChainesEnregistrer"));
    save_->setToolTip(QStringLiteral("Écrit la carte : seules les chaînes remplacées changent"));
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("ChainesResume"));

    // Narrow enough to stand beside the main window on a small screen: the choices in rows of
    // a form, the lists' names shortened to what fits, the summary broken into lines.
    unfielded_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    unfielded_->setMinimumContentsLength(8);
    languages_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    languages_->setMinimumContentsLength(6);
    summary_->setWordWrap(true);
    auto* filters = new QHBoxLayout;
    filters->addWidget(onlyProblems_);
    filters->addStretch(1);
    auto* choices = new QGridLayout;
    choices->addWidget(unfieldedLabel, 0, 0);
    choices->addWidget(unfielded_, 0, 1);
    choices->addWidget(languagesLabel, 1, 0);
    choices->addWidget(languages_, 1, 1);
    // One button a row, each across the labels' column too: beside each other, or beside the
    // labels, they would widen the window past the room beside the main window on a small
    // screen, with the fonts of a fresh system.
    choices->addWidget(compare_, 2, 0, 1, 2, Qt::AlignLeft);
    choices->addWidget(synchronize_, 3, 0, 1, 2, Qt::AlignLeft);
    choices->addWidget(fix_, 4, 0, 1, 2, Qt::AlignLeft);
    choices->setColumnStretch(1, 1);
    auto* replacing = new QHBoxLayout;
    replacing->addStretch(1);
    replacing->addWidget(writeLevels_);
    replacing->addWidget(replace_);
    auto* saving = new QHBoxLayout;
    saving->addWidget(summary_, 1);
    saving->addWidget(save_, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addLayout(filters);
    layout->addLayout(choices);
    layout->addWidget(view_, 1);
    layout->addLayout(replacing);
    layout->addLayout(saving);

    connect(search_, &QLineEdit::textChanged, filter_, &StringFilter::SetSearch);
    connect(onlyProblems_, &QCheckBox::toggled, filter_, &StringFilter::SetOnlyProblems);
    connect(view_, &QTableView::activated, this, &MapStringsWindow::Choose);
    // The kind is kept in the item's data as an int, by the same cast as where the list was
    // filled. The summary counts the strings with errors, so it is made again under the new kind.
    connect(unfielded_, &QComboBox::currentIndexChanged, this, [this] {
        model_->SetUnfielded(static_cast<TextKind>(unfielded_->currentData().toInt()));
        ShowSummary();
    });
    connect(replace_, &QPushButton::clicked, this, &MapStringsWindow::ReplaceChosen);
    connect(writeLevels_, &QPushButton::clicked, this, &MapStringsWindow::WriteLevels);
    // Connected after setModel, which gives the view its selection model. Setting another model on
    // the view would give it a new one and leave this connection on the old.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { writeLevels_->setEnabled(CurrentLevelObject().has_value()); });
    connect(fix_, &QPushButton::clicked, this, &MapStringsWindow::FixShownStrings);
    connect(synchronize_, &QPushButton::clicked, this, &MapStringsWindow::SynchronizeLanguage);
    // The activated signal comes from the user's choice alone, not from changes made in code.
    // ListLanguages can therefore refill the list, and SettleTranslation can set it back, without
    // coming through here.
    connect(languages_, &QComboBox::activated, this, [this] {
        const QString language = languages_->currentData().toString();
        if (!SettleTranslation()) {
            return;
        }
        // Three cases: an item marked as new starts a language, an item with empty data takes the
        // translation away, and the others are read from the opened map.
        if (languages_->currentData(kNewLanguageRole).toBool()) {
            StartLanguage(language);
        } else if (language.isEmpty()) {
            // The model's table, where it is written and its name go together. TablesReplaced then
            // lets go of a taken string of the translation, which no longer has a table.
            model_->SetTranslation(nullptr);
            translationMap_.reset();
            translationName_.clear();
            TablesReplaced(TableSide::Translation);
            ShowSummary();
        } else {
            CompareWith(opened_, language);
        }
    });
    connect(compare_, &QPushButton::clicked, this, &MapStringsWindow::ChooseTranslation);
    connect(save_, &QPushButton::clicked, this, &MapStringsWindow::Save);
    auto* saveKey = new QAction(QStringLiteral("Enregistrer la carte"), this);
    saveKey->setShortcut(QKeySequence::Save);
    saveKey->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget; the same holds for the undo and
    // redo actions below.
    addAction(saveKey);
    connect(saveKey, &QAction::triggered, this, &MapStringsWindow::Save);
    // The replacements' own history: the main text keeps its own Ctrl+Z.
    undo_ = new QAction(QStringLiteral("Annuler le remplacement"), this);
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo_->setShortcutContext(Qt::WindowShortcut);
    addAction(undo_);
    connect(undo_, &QAction::triggered, this, &MapStringsWindow::Undo);
    redo_ = new QAction(QStringLiteral("Rétablir le remplacement"), this);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo_->setShortcutContext(Qt::WindowShortcut);
    addAction(redo_);
    connect(redo_, &QAction::triggered, this, &MapStringsWindow::Redo);
    ShowSummary();
    RestoreGeometry({760, 520});
}

MapStringsWindow::~MapStringsWindow() = default;

// Settles the edits of the map shown, then reads and checks the new table in local variables. Only
// past both refusals are map_, opened_ and the model changed, so a map that cannot be read leaves
// the one shown in place. False stands both for a refusal and for a user who chose to stay.
bool MapStringsWindow::OpenMap(const QString& path)
{
    if (!SettleChanges(QStringLiteral("Les enregistrer avant d'ouvrir l'autre carte ?"))) {
        return false;
    }
    Given<MapTable, FileError> read = ReadMapTable(path, {});
    if (!read) {
        const FileError& error = read.refusal();
        dialogs_.ShowMessage(this,
                             QStringLiteral("La carte ne peut pas être ouverte :\r\n%1\r\n%2")
                                 .arg(error.path, error.reason),
                             windowTitle());
        return false;
    }
    auto table = std::make_unique<StringTable>(std::move(read->bytes));
    if (const std::optional<Refusal> refusal = TableRefusal(*table)) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("La carte ne peut pas être ouverte :\r\n%1\r\n%2")
                                 .arg(read->path, QString::fromStdString(refusal->reason)),
                             windowTitle());
        return false;
    }
    map_ = std::move(*read);
    opened_ = path;
    translationMap_.reset();
    translationName_.clear();
    model_->SetTranslation(nullptr);
    // A map folder's or archive's own data says where its strings are shown.
    std::shared_ptr<MapFolderData> mapData = ReadMapData(path);
    std::optional<DataFields> fromData;
    // Data found without any of its files counts as none: the pointer is dropped too, so that the
    // model, the levels and the fields agree.
    if (mapData && mapData->any) {
        fromData = DataFieldsOf(mapData->uses);
    } else {
        mapData.reset();
    }
    // Kept aside because the local one is moved into SetTable below; Save and SettleChanges hand
    // this one over again when they set the table anew.
    fromData_ = fromData;
    // The map's data and the check built on it are in place before the table is set, so that
    // checking the table can draw on them.
    model_->SetMapData(mapData);
    ReadLevels(std::move(mapData));
    model_->SetTable(std::move(table), model_->Unfielded(), std::move(fromData));
    // TablesReplaced alone would not do: it keeps a taken string when the new table has the same
    // number at the same index, which another map can well have.
    taken_.reset();
    TablesReplaced(std::nullopt);
    ListLanguages();
    view_->resizeColumnsToContents();
    ShowSummary();
    Present();
    KeepTextInSight();
    return true;
}

// Writes the translation first, then the object files, then the table. True also covers having
// nothing to write. False means that a write failed or was declined, and whatever was written
// before that point stays written: a translation, for example, is already saved when the signature
// question is answered with no.
bool MapStringsWindow::Save()
{
    const StringTable* table = model_->Table();
    if (table == nullptr || !AnyEdited()) {
        return true;
    }
    if (!SaveTranslation()) {
        return false;
    }
    const InlineStrings* inlines = model_->Inline();
    const bool inlineEdited = inlines != nullptr && inlines->AnyEdited();
    // Reached with nothing left to write when only the translation had edits; the map's files are
    // not touched and the question about its signature is not asked.
    if (!table->AnyEdited() && !inlineEdited) {
        ShowSummary();
        return true;
    }
    // AskToSave may also return no answer at all. Comparing with true makes a cancelled question
    // stop the save just as a no does.
    if (IsSigned(map_) &&
        dialogs_.AskToSave(this,
                           QStringLiteral("%1 : la carte est signée ; l'enregistrer retire sa "
                                          "signature. L'enregistrer quand même ?")
                               .arg(QDir::toNativeSeparators(map_.path)),
                           windowTitle()) != true) {
        return false;
    }
    const auto failed = [this](const FileError& error) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("La carte n'a pas pu être enregistrée :\r\n%1\r\n%2")
                                 .arg(error.path, error.reason),
                             windowTitle());
        return false;
    };
    std::vector<MapFileBytes> objects =
        inlineEdited ? inlines->EditedFiles() : std::vector<MapFileBytes>();
    // The bytes as they were read go along with the new ones, so that a file changed on the disk
    // meanwhile can be recognized. Without inline edits both lists stay empty.
    const std::vector<MapFileBytes> read =
        inlineEdited ? inlines->ReadFiles() : std::vector<MapFileBytes>();
    if (map_.archived) {
        // One save of the archive for all its files: its .bak is the map as it was before.
        if (table->AnyEdited()) {
            objects.push_back({kArchivedTable, table->Written()});
        }
        if (const auto error = WriteMapMembers(map_.path, objects, nullptr, read)) {
            return failed(*error);
        }
    } else {
        // The object files first, all or none: one changed on the disk since, or that cannot
        // be written, refuses the save before the table is written, not after.
        if (const auto error = WriteMapMembers(opened_, objects, nullptr, read)) {
            ShowSummary();
            return failed(*error);
        }
        // The table is written only if it has edits of its own. When this write fails, the
        // function returns before the table is set anew, so its edits remain to be saved again.
        if (table->AnyEdited()) {
            if (const auto error = WriteMapTable(map_, table->Written())) {
                if (inlineEdited) {
                    ReadMapDataAgain(); // written: no longer edits to save
                }
                ShowSummary();
                return failed(*error);
            }
            model_->SetTable(std::make_unique<StringTable>(table->Written()), model_->Unfielded(),
                             fromData_);
            TablesReplaced(std::nullopt);
        }
    }
    // Read again, as the files now stand.
    if (inlineEdited) {
        ReadMapDataAgain();
    }
    // Building the table from its own written bytes turns the edited texts into the file's texts,
    // so that they no longer count as edits. In a folder the table may already have been set this
    // way above; doing it again after the map's data was read gives it the new fromData_.
    model_->SetTable(std::make_unique<StringTable>(model_->Table()->Written()), model_->Unfielded(),
                     fromData_);
    // No side is named, so a taken string survives the save when it still has the same index and
    // number. The undo history does not: its steps end with the save.
    TablesReplaced(std::nullopt);
    ShowSummary();
    return true;
}

// Reads the opened map's data again and gives the model and levels_ the new reading. Inline edits
// go with the old one: those already written come back as the files' own text, the others are
// dropped. It does nothing for a map without inline strings. The new fromData_ reaches the table
// only with the next SetTable.
void MapStringsWindow::ReadMapDataAgain()
{
    if (model_->Inline() == nullptr) {
        return;
    }
    std::shared_ptr<MapFolderData> read = ReadMapData(opened_);
    if (read && read->any) {
        fromData_ = DataFieldsOf(read->uses);
    } else {
        read.reset();
    }
    model_->SetMapData(read);
    ReadLevels(std::move(read));
}

// Expects the same reading the model was given, or null. With null, levels_ becomes null and an
// empty check replaces the former one, so that no check made for another map's objects stays in
// the model.
void MapStringsWindow::ReadLevels(std::shared_ptr<const MapFolderData> read)
{
    // The one read the model's rows hold, shared: the game preview keeps the values while it
    // shows them, past a reading anew of the map's data.
    levels_ = MapLevels::Of(std::move(read));
    // The placeholders checked against the map's objects with every check of the table, as
    // `verifier` checks them, each inline text as edited.
    const StringTableModel* model = model_;
    // The check keeps its own share of the levels, so their data lasts as long as the check does,
    // even after levels_ points to a newer reading. The model is held by plain pointer, as it is
    // the model that keeps the check.
    model_->SetMapCheck(
        levels_ ? StringTableModel::MapCheck([levels = levels_, model](const StringTable& checked,
                                                                       TableCheck& check) {
            // Asked for at each run rather than captured, because a new reading of the map's data
            // replaces the model's inline strings.
            const InlineStrings* inlines = model->Inline();
            AddPlaceholderProblems(check, checked, levels->Uses(), *levels->Values(),
                                   [inlines](std::size_t use, std::string_view asRead) {
                                       return inlines ? inlines->CurrentTextOfUse(use) : asRead;
                                   });
        })
                : StringTableModel::MapCheck());
}

// True when there is nothing to save, or no known place to save it to. No side is named to
// WriteTranslation, so a taken string of the translation can stay taken after the save.
bool MapStringsWindow::SaveTranslation()
{
    const StringTable* translation = model_->Translation();
    if (translation == nullptr || !translation->AnyEdited() || !translationMap_) {
        return true;
    }
    return WriteTranslation(translation->Written(), std::nullopt);
}

// The model gets the new table only after the file was written, so a failed write leaves the edits
// as they were. The caller names the translation in readAnew when the bytes may hold other strings
// than before, as after a synchronization, and names nothing for a plain save.
bool MapStringsWindow::WriteTranslation(std::string bytes, std::optional<TableSide> readAnew)
{
    // A new language's folder is made with its first save.
    if (!translationMap_->archived) {
        // mkpath makes the parent folders as well, and does nothing to a folder that already
        // exists.
        QDir().mkpath(QFileInfo(translationMap_->path).path());
    }
    if (const auto error = WriteMapTable(*translationMap_, bytes)) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("La traduction n'a pas pu être enregistrée :"
                                            "\r\n%1\r\n%2")
                                 .arg(error->path, error->reason),
                             windowTitle());
        return false;
    }
    model_->SetTranslation(std::make_unique<StringTable>(std::move(bytes)));
    TablesReplaced(readAnew);
    return true;
}

// Tells whether the translation shown may be replaced by another. It asks only when there are
// edits that could be written somewhere; otherwise the answer is yes at once.
bool MapStringsWindow::SettleTranslation()
{
    const StringTable* translation = model_->Translation();
    if (translation == nullptr || !translation->AnyEdited() || !translationMap_) {
        return true;
    }
    const std::optional<bool> save = dialogs_.AskToSave(
        this,
        QStringLiteral("Des chaînes de %1 ont été remplacées sans être enregistrées. Les "
                       "enregistrer avant de montrer une autre traduction ?")
            .arg(QDir::toNativeSeparators(translationMap_->path)),
        QStringLiteral("Chaînes de la carte"));
    // An empty answer is a cancel and goes on to false. A no gives true, and the edits are lost
    // when the caller replaces the table. A yes gives true only if the save succeeds.
    if (save && (!*save || SaveTranslation())) {
        return true;
    }
    // Still the translation shown: the list says so again.
    const int shown = languages_->findData(translationName_);
    if (shown >= 0) {
        languages_->setCurrentIndex(shown);
    }
    return false;
}

// Sends the activated row's text, kind and title out by stringChosen, then the levels of its
// object by levelsChosen, and keeps the string as the one to replace. Inline strings go their own
// way through ChooseInline; for the others, the model's row is the string's index in the table.
void MapStringsWindow::Choose(const QModelIndex& index)
{
    const int row = filter_->mapToSource(index).row();
    const StringTable* table = model_->Table();
    if (table == nullptr || row < 0) {
        return;
    }
    if (const std::optional<std::size_t> at = model_->InlineAt(row)) {
        ChooseInline(*at);
        return;
    }
    // The translation where one is beside: it is what is being worked on.
    const std::size_t number = table->Strings()[static_cast<std::size_t>(row)].number;
    const std::optional<std::size_t> translated = model_->TranslationIndex(row);
    // The number is the source's in both cases. For a translated string the index belongs to the
    // translation's table, and Write uses the number to find the source row to scroll to.
    const TableStringRef chosen =
        translated ? TableStringRef{TableSide::Translation, *translated, number}
                   : TableStringRef{TableSide::Source, static_cast<std::size_t>(row), number};
    const std::string_view text = model_->TableOf(chosen.side)->CurrentText(chosen.index);
    // A level's tooltip of the map's object data is read as the data says it is shown.
    const auto object = levels_ ? levels_->ObjectOf(number) : std::nullopt;
    const TextKind kind = object && object->kind
                              ? *object->kind
                              : model_->Check()->Strings()[static_cast<std::size_t>(row)].kind;
    emit stringChosen(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), kind,
                      TitleOf(row, chosen.side));
    std::optional<PreviewLevels> levels;
    if (object) {
        if (auto tooltips =
                TooltipsOf(levels_->Uses(), table, *levels_->Values(), object->object)) {
            levels = PreviewLevelsOf(*tooltips, object->level);
        }
    }
    // Sent even when the string is no level's tooltip, with empty levels then, so that listeners
    // learn that the previous string's levels no longer apply.
    emit levelsChosen(levels_ ? levels_->Values() : nullptr, levels);
    // Taken once the main text holds it: the text put there is not a clearing of it.
    taken_ = chosen;
    ShowTaken();
}

// Does for an inline string what Choose does for a table's. The caller must have checked that the
// model has inline strings and that the index is one of them, as InlineAt does for Choose.
void MapStringsWindow::ChooseInline(std::size_t at)
{
    const InlineStrings& inlines = *model_->Inline();
    const StringPlace& place = inlines.Use(at).place;
    const std::string_view text = inlines.CurrentText(at);
    std::optional<QString> title;
    if (const std::optional<std::string_view> titleField =
            place.where == StringPlace::Where::Object ? TitleFieldOf(place.field) : std::nullopt) {
        // The title of an inline body can be inline itself or stand in the table. The inline
        // strings are searched first, and the table only if they have none.
        title = InlineTitle(place, *titleField);
        if (!title) {
            title = TableTitle(place.object, *titleField, TableSide::Source);
        }
    }
    emit stringChosen(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                      *place.kind, title);
    emit levelsChosen(levels_ ? levels_->Values() : nullptr, std::nullopt);
    // An inline string has no table number, so 0 fills the place; its index alone identifies it.
    taken_ = TableStringRef{TableSide::Inline, at, 0};
    ShowTaken();
}

// Looks for the title that belongs to the same file, object and level as the body. The level
// counts: a body of level 2 takes the title of level 2, and if that one is not inline the result
// is empty rather than the title of level 1.
std::optional<QString> MapStringsWindow::InlineTitle(const StringPlace& body,
                                                     std::string_view titleField) const
{
    const InlineStrings& inlines = *model_->Inline();
    for (std::size_t i = 0; i < inlines.Size(); ++i) {
        const StringPlace& place = inlines.Use(i).place;
        if (place.where == StringPlace::Where::Object && place.file == body.file &&
            place.object == body.object && place.level == body.level &&
            EqualIgnoringCase(place.field, titleField)) {
            const std::string_view tip = inlines.CurrentText(i);
            return QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
        }
    }
    return std::nullopt;
}

// The check's strings run parallel to the table's, so the row serves as the index for both. The
// result is empty when the string has no known field, or its field is not one that goes with a
// title.
std::optional<QString> MapStringsWindow::TitleOf(int row, TableSide side) const
{
    const std::vector<CheckedString>& strings = model_->Check()->Strings();
    const std::optional<StringField>& body = strings[static_cast<std::size_t>(row)].field;
    const std::optional<std::string_view> titleField =
        body ? TitleFieldOf(body->field) : std::nullopt;
    if (!titleField) {
        return std::nullopt;
    }
    return TableTitle(body->object, *titleField, side);
}

// Goes through the checked source strings for the object's title field and returns its current
// text, edits included. For the translation, the source index is first turned into the
// translation's. A title that has no translation is passed over and the search goes on, so the
// result can be empty although the source has one.
std::optional<QString> MapStringsWindow::TableTitle(const std::string& object,
                                                    std::string_view titleField,
                                                    TableSide side) const
{
    const std::vector<CheckedString>& strings = model_->Check()->Strings();
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::optional<StringField>& field = strings[i].field;
        if (!field || field->object != object || !EqualIgnoringCase(field->field, titleField)) {
            continue;
        }
        const std::optional<std::size_t> at = side == TableSide::Source
                                                  ? std::optional(i)
                                                  : model_->TranslationIndex(static_cast<int>(i));
        if (at) {
            const std::string_view tip = model_->TableOf(side)->CurrentText(*at);
            return QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
        }
    }
    return std::nullopt;
}

// ShowTaken runs only when something was taken, so calling this repeatedly costs nothing.
void MapStringsWindow::ForgetTaken()
{
    if (taken_) {
        taken_.reset();
        ShowTaken();
    }
}

// Empty when the reference no longer points to a string: its table is gone, or the index lies past
// the end. The text is returned as a copy, so that it can be kept as the "before" of a step while
// the table itself is edited.
std::optional<std::string> MapStringsWindow::CurrentText(const TableStringRef& string) const
{
    if (string.side == TableSide::Inline) {
        const InlineStrings* inlines = model_->Inline();
        if (inlines == nullptr || string.index >= inlines->Size()) {
            return std::nullopt;
        }
        return std::string(inlines->CurrentText(string.index));
    }
    const StringTable* table = model_->TableOf(string.side);
    if (table == nullptr || string.index >= table->Strings().size()) {
        return std::nullopt;
    }
    return std::string(table->CurrentText(string.index));
}

// An inline string can be read only, while a table's string can be written as long as its table is
// there. The index is not tested for tables; ReplaceChosen and ShowTaken also ask CurrentText,
// which does.
bool MapStringsWindow::Writable(const TableStringRef& string) const
{
    if (string.side == TableSide::Inline) {
        const InlineStrings* inlines = model_->Inline();
        return inlines != nullptr && string.index < inlines->Size() &&
               inlines->Editable(string.index);
    }
    return model_->TableOf(string.side) != nullptr;
}

// Puts the main text, given by source_, in place of the taken string. The string stays taken
// afterwards, so the same one can be replaced again after further typing.
void MapStringsWindow::ReplaceChosen()
{
    if (!taken_ || !source_ || !Writable(*taken_)) {
        return;
    }
    std::optional<std::string> current = CurrentText(*taken_);
    if (!current) {
        return;
    }
    std::string before = std::move(*current);
    std::string after = source_();
    // An unchanged text is not recorded; otherwise one Ctrl+Z would seem to do nothing.
    if (after == before) {
        return;
    }
    // Recorded only after the write went through, so that the history holds no replacement the
    // model refused.
    if (!Write(*taken_, after)) {
        return;
    }
    history_.Record({{*taken_, std::move(before), std::move(after)}});
    ShowSummary();
}

// Decides both whether the levels button is enabled and what WriteLevels works on, so the two
// agree. The row is -1 when no row is current, and inline rows are left out because the levels are
// looked up by table number.
std::optional<std::string> MapStringsWindow::CurrentLevelObject() const
{
    const int row = filter_->mapToSource(view_->currentIndex()).row();
    const StringTable* table = model_->Table();
    if (!levels_ || table == nullptr || row < 0 || model_->InlineAt(row)) {
        return std::nullopt;
    }
    const auto object = levels_->ObjectOf(table->Strings()[static_cast<std::size_t>(row)].number);
    return object ? std::optional(object->object) : std::nullopt;
}

// Makes the other levels from the object's first, lets the user choose among them, and writes the
// chosen ones. It works on the source table only, even where a translation is shown beside.
void MapStringsWindow::WriteLevels()
{
    const std::optional<std::string> object = CurrentLevelObject();
    const StringTable* table = model_->Table();
    if (!object || table == nullptr) {
        return;
    }
    const auto tooltips = TooltipsOf(levels_->Uses(), table, *levels_->Values(), *object);
    if (!tooltips) {
        return;
    }
    const std::vector<LevelWrite> writes = LevelsFromFirst(*tooltips);
    LevelWritingDialog dialog(*object, writes, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The levels written together are one step: taken back and made again together.
    std::vector<Replacement> step;
    // The dialog returns row numbers, which are places in writes because its rows were added in
    // that order. Only writable rows can be checked, which is why the string number is read here
    // without a test.
    for (const std::size_t chosen : dialog.Chosen()) {
        const LevelWrite& write = writes[chosen];
        const auto index = table->IndexOf(*write.current->number);
        if (!index) {
            continue;
        }
        const TableStringRef string{TableSide::Source, *index, *write.current->number};
        std::string before(table->CurrentText(*index));
        // Write has already told the user why it refused. The levels before this one stay written
        // and are still recorded: if the third of three is refused, the step holds two, and one
        // Ctrl+Z takes both back.
        if (!Write(string, write.made)) {
            break;
        }
        step.push_back({string, std::move(before), write.made});
    }
    if (!step.empty()) {
        history_.Record(std::move(step));
    }
    ShowSummary();
}

// Brings the translation in step with the source, writes it to its file and reports what was done.
// ShowSummary enables its button only for a folder's language without unsaved edits.
void MapStringsWindow::SynchronizeLanguage()
{
    const StringTable* source = model_->Table();
    const StringTable* translation = model_->Translation();
    if (source == nullptr || translation == nullptr || !translationMap_) {
        return;
    }
    LocaleSync sync = SynchronizeLocale(*source, *translation);
    QStringList said;
    // A language just started is in step with its source, but not yet on the disk: the
    // command is asked to make it so.
    const bool fresh = !QFileInfo::exists(translationMap_->path);
    if (fresh) {
        said << QStringLiteral("%1 : table de la langue créée d'après la source")
                    .arg(QDir::toNativeSeparators(translationMap_->path));
    }
    for (const std::string& line : sync.said) {
        said << QString::fromStdString(line);
    }
    if (sync.Changed() || fresh) {
        // The translation is named as read anew because added strings can move the others. A taken
        // string of the translation is then let go instead of being looked up by its old index.
        if (!WriteTranslation(std::move(sync.file), TableSide::Translation)) {
            return;
        }
        ShowSummary();
    }
    // Composed last but placed first, as the heading of the report. Moving sync.file away above
    // does not touch the counts read here.
    said.prepend(QStringLiteral("%1 : %2").arg(
        translationName_, QString::fromStdString(LocaleSyncLine(
                              {sync.added, sync.reused, sync.comments, sync.gone}))));
    dialogs_.ShowMessage(this, said.join(QStringLiteral("\r\n")), windowTitle());
}

// Corrects the rows the filter lets through, and their translations, then records everything as
// one step and reports it. It first lists the rows by their place in the model, because that place
// does not change when an edit makes the filter drop a row.
void MapStringsWindow::FixShownStrings()
{
    const StringTable* table = model_->Table();
    const TableCheck* check = model_->Check();
    if (table == nullptr || check == nullptr) {
        return;
    }
    // The rows shown now: a string fixed may leave them, filtered by its problems.
    std::vector<std::size_t> shown;
    for (int row = 0; row < filter_->rowCount(); ++row) {
        shown.push_back(static_cast<std::size_t>(
            filter_->mapToSource(filter_->index(row, StringTableModel::Number)).row()));
    }
    std::vector<Replacement> step;
    QStringList told;
    // A string of either table, fixed by the kind of its source's string.
    const auto fix = [this, &step, &told](const TableStringRef& ref, TextKind kind) {
        std::string before(model_->TableOf(ref.side)->CurrentText(ref.index));
        FixedText fixed = FixCertainProblems(before, kind);
        // Nothing is recorded when no correction is certain or when the model refuses the text. A
        // refusal concerns this string alone: the loop goes on with the next one, unlike in
        // WriteLevels, which stops.
        if (fixed.fixes.empty() || !Write(ref, fixed.text)) {
            return;
        }
        const QString name = ref.side == TableSide::Source
                                 ? QStringLiteral("chaîne %1").arg(ref.number)
                                 : QStringLiteral("chaîne %1 (traduction)").arg(ref.number);
        for (const GameProblem& problem : fixed.fixed) {
            told << QStringLiteral("%1 : %2").arg(name,
                                                  QString::fromStdString(ProblemMessage(problem)));
        }
        step.push_back({ref, std::move(before), std::move(fixed.text)});
    };
    for (const std::size_t index : shown) {
        if (const std::optional<std::size_t> at = model_->InlineAt(static_cast<int>(index))) {
            FixInline(*at, step, told);
            continue;
        }
        const TableString& string = model_->Table()->Strings()[index];
        // A repeated entry is passed over, and its translation with it.
        if (string.repeated) {
            continue;
        }
        // The number and kind are taken before the first correction, since that edit may have the
        // model check its strings again. The translation is then judged by the same kind as its
        // source.
        const auto number = static_cast<std::size_t>(string.number);
        const TextKind kind = model_->Check()->Strings()[index].kind;
        fix({TableSide::Source, index, number}, kind);
        // The translation shown beside: its row is the translator's to fix as much.
        if (const std::optional<std::size_t> translated =
                model_->TranslationIndex(static_cast<int>(index))) {
            fix({TableSide::Translation, *translated, number}, kind);
        }
    }
    if (step.empty()) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("Aucune faute sûre à corriger dans les chaînes "
                                            "montrées."),
                             windowTitle());
        return;
    }
    // Counted before the step is moved into the history. The count is of strings, while the report
    // has a line for each problem: a source string with two problems corrected and its translation
    // with one give three lines and a count of 2.
    const std::size_t count = step.size();
    history_.Record(std::move(step));
    ShowSummary();
    dialogs_.ShowMessage(
        this,
        QStringLiteral("%1 (Ctrl+Z les rétablit toutes) :\r\n%2")
            .arg(QString::fromStdString(CountOf(count, "chaîne corrigée", "chaînes corrigées")),
                 told.join(QStringLiteral("\r\n"))),
        windowTitle());
}

// Does for an inline string what the lambda of FixShownStrings does for a table's, adding to the
// same step and the same report. The kind comes from the string's place, and the place stands in
// for the number in the report.
void MapStringsWindow::FixInline(std::size_t at, std::vector<Replacement>& step, QStringList& told)
{
    const InlineStrings& inlines = *model_->Inline();
    if (!inlines.Editable(at)) {
        return; // read only: its problems stay told
    }
    // A copy, because the place is still needed for the report after Write has changed the model.
    const StringPlace place = inlines.Use(at).place;
    std::string before(inlines.CurrentText(at));
    FixedText fixed = FixCertainProblems(before, *place.kind);
    if (fixed.fixes.empty()) {
        return;
    }
    const TableStringRef ref{TableSide::Inline, at, 0};
    if (!Write(ref, fixed.text)) {
        return;
    }
    for (const GameProblem& problem : fixed.fixed) {
        told << QStringLiteral("%1 : %2").arg(QString::fromStdString(DescribePlace(place)),
                                              QString::fromStdString(ProblemMessage(problem)));
    }
    step.push_back({ref, std::move(before), std::move(fixed.text)});
}

// The way by which this window's commands change a text. It shows the model's refusal itself, so
// callers need not tell the user again, and returns false so that they do not record the change.
// It leaves the history alone, which lets Undo and Redo use it while they walk through a step.
bool MapStringsWindow::Write(const TableStringRef& string, const std::string& text)
{
    if (const auto refusal = model_->Edit(string.side, string.index, text)) {
        dialogs_.ShowMessage(this, QString::fromStdString(*refusal), windowTitle());
        return false;
    }
    // The string written in sight, where the filter lets it be.
    const std::optional<std::size_t> row =
        string.side == TableSide::Source ? std::optional(string.index)
        : string.side == TableSide::Inline
            ? std::optional(static_cast<std::size_t>(model_->RowOfInline(string.index)))
            : model_->Table()->IndexOf(string.number);
    // The row is the index for a source string, and is looked up for an inline string. A
    // translated string is found by its number in the source table, and where the source has no
    // such number nothing is scrolled.
    if (row) {
        const QModelIndex shown =
            filter_->mapFromSource(model_->index(static_cast<int>(*row), StringTableModel::Number));
        // A row the filter hides has no valid index here; the text is written all the same.
        if (shown.isValid()) {
            view_->scrollTo(shown);
        }
    }
    return true;
}

// Puts back the texts a step replaced. history_.Undo moves the history's position before a single
// text is written, so the position has to be corrected when nothing could be.
void MapStringsWindow::Undo()
{
    if (!history_.CanUndo()) {
        return;
    }
    const std::vector<Replacement>& step = history_.Undo();
    bool any = false;
    // Backwards, in case a step holds the same string twice: after "a" to "b" and "b" to "c", this
    // order restores "b" and then "a", while going forwards would end on "b".
    for (auto at = step.rbegin(); at != step.rend(); ++at) {
        if (!Write(at->string, at->before)) {
            break; // told; the step taken back as far as it goes
        }
        any = true;
    }
    // The very first write was refused, so no text has changed. Moving the history forward again
    // keeps the step available to undo.
    if (!any) {
        history_.Redo();
    }
    ShowSummary();
}

// The counterpart of Undo: it writes the later texts in the order they were first made, and moves
// the history back if not even the first could be written.
void MapStringsWindow::Redo()
{
    if (!history_.CanRedo()) {
        return;
    }
    const std::vector<Replacement>& step = history_.Redo();
    bool any = false;
    for (const Replacement& replacement : step) {
        if (!Write(replacement.string, replacement.after)) {
            break;
        }
        any = true;
    }
    if (!any) {
        history_.Undo();
    }
    ShowSummary();
}

// To be called after tables or map data were replaced. The side named in readAnew is one whose old
// indexes mean nothing any more, so a string taken from it is let go without a look. Strings taken
// from another side are kept if they can still be found.
void MapStringsWindow::TablesReplaced(std::optional<TableSide> readAnew)
{
    // The steps name their strings by index and hold texts of the former tables, so applying them
    // to the new ones could overwrite other strings.
    history_.Clear();
    if (taken_ && taken_->side == TableSide::Inline) {
        // The map's files read again hold their strings in the same rows.
        if (readAnew == TableSide::Inline || !CurrentText(*taken_)) {
            taken_.reset();
        }
    } else if (taken_) {
        const StringTable* table = model_->TableOf(taken_->side);
        // A string taken as index 4, number 12, stays taken only if the new table still has number
        // 12 at index 4. If an insertion has moved it to index 5, it is let go. An empty readAnew
        // equals no side, so the first test is then false.
        if (taken_->side == readAnew || table == nullptr ||
            taken_->index >= table->Strings().size() ||
            table->Strings()[taken_->index].number != taken_->number) {
            taken_.reset();
        }
    }
    ShowTaken();
}

// Sets the replace button's state, words and tip from taken_. It has to run whenever taken_
// changes, or the table behind it.
void MapStringsWindow::ShowTaken()
{
    const bool taken = taken_ && CurrentText(*taken_).has_value();
    // The order of the tests matters: taken_ may be empty, and is only looked into once taken is
    // known to be true.
    replace_->setEnabled(taken && Writable(*taken_));
    replace_->setToolTip(kReplaceTip);
    if (taken && taken_->side == TableSide::Inline) {
        const StringPlace& place = model_->Inline()->Use(taken_->index).place;
        const QString reason = StringTableModel::ReadOnlyReason(place);
        if (reason.isEmpty()) {
            // The object and field, short: the file's name and the words of a level would
            // widen the window past the room beside the main one.
            QString text =
                QStringLiteral("Remplacer %1 %2")
                    .arg(QString::fromStdString(place.object), QString::fromStdString(place.field));
            // A level is added only where there is one: a field Ubertip of an object A000 gives
            // "Remplacer A000 Ubertip 3" at level 3, and no number at level 0.
            if (place.level > 0) {
                text += QStringLiteral(" %1").arg(place.level);
            }
            replace_->setText(text);
            replace_->setToolTip(
                QStringLiteral("Met le texte principal à la place de %1 ; Ctrl+Z dans cette "
                               "fenêtre l'annule")
                    .arg(QString::fromStdString(DescribePlace(place))));
        } else {
            // Why it cannot be, where the button stays grey.
            replace_->setText(QStringLiteral("Remplacer la chaîne"));
            replace_->setToolTip(reason);
        }
    } else if (!taken) {
        replace_->setText(QStringLiteral("Remplacer la chaîne"));
    } else if (taken_->side == TableSide::Source) {
        replace_->setText(QStringLiteral("Remplacer la chaîne %1").arg(taken_->number));
    } else {
        replace_->setText(
            QStringLiteral("Remplacer la chaîne %1 (traduction)").arg(taken_->number));
    }
    // In a button's text an ampersand marks the shortcut letter, which a screen reader should not
    // be given as part of the name.
    replace_->setAccessibleName(replace_->text().remove(u'&'));
    replace_->setAccessibleDescription(replace_->toolTip());
}

// Makes the line shown under the list and in the window's title; it is empty when no map is open,
// which ShowSummary relies on.
QString MapStringsWindow::Summary() const
{
    const StringTable* table = model_->Table();
    if (table == nullptr) {
        return {};
    }
    std::size_t withErrors = 0;
    for (const CheckedString& checked : model_->Check()->Strings()) {
        // The first count is the errors. A string adds 1 however many it has: strings with 3, 0
        // and 1 errors give 2.
        withErrors += checked.problems[0] > 0 ? 1 : 0;
    }
    // The inline strings' errors as their rows tell them, edits included.
    const InlineStrings* inlines = model_->Inline();
    const std::size_t inlineRows = inlines != nullptr ? inlines->Size() : 0;
    for (std::size_t row = 0; row < inlineRows; ++row) {
        withErrors += inlines->Counts(row)[0] > 0 ? 1 : 0;
    }
    const std::string name = QFileInfo(map_.path).fileName().toStdString();
    const std::string translation = translationName_.toStdString();
    // The values are given by position, so their order has to follow that of the members of
    // TableSummary.
    TableSummary summary{
        name, table->Strings().size(), withErrors, translation, AnyEdited(), {}, {}, inlineRows};
    return QString::fromStdString(TableSummaryLine(summary));
}

// Brings everything that depends on the tables and their edits up to date: the summary, the title,
// the buttons and the translation's columns. It needs calling after each change to them, since
// nothing here follows the model by itself.
void MapStringsWindow::ShowSummary()
{
    const QString summary = Summary();
    summary_->setText(summary.isEmpty() ? QStringLiteral("Aucune carte ouverte") : summary);
    setWindowTitle(model_->Table() == nullptr
                       ? QStringLiteral("Chaînes de la carte")
                       : QStringLiteral("Chaînes de la carte — %1").arg(summary));
    save_->setEnabled(AnyEdited());
    const bool beside = model_->Translation() != nullptr;
    view_->setColumnHidden(StringTableModel::Translated, !beside);
    view_->setColumnHidden(StringTableModel::Parity, !beside);
    // After the columns were shown or hidden, because the width is shared differently with a
    // translation beside.
    KeepTextInSight();
    compare_->setEnabled(model_->Table() != nullptr);
    fix_->setEnabled(model_->Table() != nullptr);
    // A language of the folder, its edits written: the file is rewritten whole.
    synchronize_->setEnabled(beside && translationMap_ && !translationMap_->archived &&
                             !model_->Translation()->AnyEdited());
    ShowTaken();
    emit summaryChanged(summary);
}

// Returns whether the caller may go on to open another map, close or quit. The caller's question
// is added to the sentence naming the files. Without edits it asks nothing.
bool MapStringsWindow::SettleChanges(const QString& question)
{
    if (!AnyEdited()) {
        return true;
    }
    const std::optional<bool> save = dialogs_.AskToSave(
        this,
        QStringLiteral("Des chaînes de %1 ont été remplacées sans être enregistrées. %2")
            .arg(FilesToWrite(), question),
        QStringLiteral("Chaînes de la carte"));
    // Staying is the result both of a cancelled question and of a yes whose save did not succeed,
    // so the edits are not lost to a failed write.
    if (!save || (*save && !Save())) {
        return false;
    }
    if (!*save) {
        // Dropped: the table and the map's files as the files hold them.
        auto kept = std::make_unique<StringTable>(model_->Table()->File());
        // The translation's edits are dropped as well, by building its table again from the bytes
        // of its file.
        if (const StringTable* translation = model_->Translation()) {
            model_->SetTranslation(std::make_unique<StringTable>(translation->File()));
        }
        // Inline edits are dropped by reading the map's data again. This comes before SetTable so
        // that the table is given the fromData_ of that reading.
        if (model_->Inline() != nullptr && model_->Inline()->AnyEdited()) {
            ReadMapDataAgain();
        }
        model_->SetTable(std::move(kept), model_->Unfielded(), fromData_);
        TablesReplaced(std::nullopt);
        ShowSummary();
    }
    return true;
}

// Names what Save would write. In an archive the table and the object files are one file, named
// once even if only inline strings were edited. In a folder each edited object file is named on
// its own, then the translation.
QString MapStringsWindow::FilesToWrite() const
{
    QStringList files;
    const InlineStrings* inlines = model_->Inline();
    const bool inlineEdited = inlines != nullptr && inlines->AnyEdited();
    if (const StringTable* table = model_->Table();
        table != nullptr && (table->AnyEdited() || (inlineEdited && map_.archived))) {
        files << QDir::toNativeSeparators(map_.path);
    }
    if (inlineEdited && !map_.archived) {
        for (const MapFileBytes& file : inlines->EditedFiles()) {
            files << QDir::toNativeSeparators(
                QDir(opened_).filePath(QString::fromStdString(file.name)));
        }
    }
    if (const StringTable* translation = model_->Translation();
        translation != nullptr && translation->AnyEdited() && translationMap_) {
        files << QDir::toNativeSeparators(translationMap_->path);
    }
    // The joining words continue the sentence of SettleChanges: two files read "Des chaînes de A
    // et de B ont été remplacées".
    return files.join(QStringLiteral(" et de "));
}

bool MapStringsWindow::AnyEdited() const
{
    return model_->AnyEdited();
}

// Reads a table and shows it as the translation. An empty language is passed for a file the user
// picked, which then goes by its file name. The caller must have settled the former translation's
// edits, since they are replaced without a question; after a refusal the former translation stays.
bool MapStringsWindow::CompareWith(const QString& path, const QString& language)
{
    Given<MapTable, FileError> read = ReadMapTable(path, language);
    if (!read) {
        const FileError& error = read.refusal();
        dialogs_.ShowMessage(this,
                             QStringLiteral("La traduction ne peut pas être ouverte :\r\n%1\r\n%2")
                                 .arg(error.path, error.reason),
                             windowTitle());
        return false;
    }
    auto translation = std::make_unique<StringTable>(std::move(read->bytes));
    if (const std::optional<Refusal> refusal = TableRefusal(*translation)) {
        dialogs_.ShowMessage(this,
                             QStringLiteral("La traduction ne peut pas être ouverte :\r\n%1\r\n%2")
                                 .arg(read->path, QString::fromStdString(refusal->reason)),
                             windowTitle());
        return false;
    }
    model_->SetTranslation(std::move(translation));
    // Before the next line, which moves the table away together with the path read here.
    translationName_ = language.isEmpty() ? QFileInfo(read->path).fileName() : language;
    translationMap_ = std::move(*read);
    TablesReplaced(TableSide::Translation);
    ShowSummary();
    return true;
}

void MapStringsWindow::ChooseTranslation()
{
    if (const std::optional<QString> path = dialogs_.ChooseFile(
            this, false, QStringLiteral("Comparer avec une traduction"),
            QStringLiteral("Cartes de Warcraft III (*.w3x *.w3m *.wts);;Tous les fichiers (*)"))) {
        // Asked once a file has been chosen, so that cancelling the file dialog raises no question
        // about the edits.
        if (SettleTranslation()) {
            CompareWith(*path, {});
        }
    }
}

// Fills the list anew for the opened map. An item's data is its language code, and the empty data
// of the first item means no translation.
void MapStringsWindow::ListLanguages()
{
    languages_->clear();
    languages_->addItem(QStringLiteral("Sans traduction"), QString());
    // A Reforged map folder keeps one table a language.
    const QStringList present = MapLocales(opened_);
    for (const QString& language : present) {
        languages_->addItem(language, language);
    }
    // The game's other languages, to start: a folder only can hold them.
    if (QFileInfo(opened_).isDir()) {
        for (const GameLocale& locale : GameLocales()) {
            const QString code =
                QString::fromUtf8(locale.code.data(), static_cast<qsizetype>(locale.code.size()));
            if (present.contains(code)) {
                continue;
            }
            languages_->addItem(
                QStringLiteral("Nouvelle langue : %1 (%2)")
                    .arg(QString::fromUtf8(locale.name.data(),
                                           static_cast<qsizetype>(locale.name.size())),
                         code),
                code);
            // The languages already there do not get this mark. Reading the role on them gives
            // false, which is how the slot of the list tells a language to read from one to start.
            languages_->setItemData(languages_->count() - 1, true, kNewLanguageRole);
        }
    }
    // With only the first item there is nothing to choose.
    languages_->setEnabled(languages_->count() > 1);
}

void MapStringsWindow::StartLanguage(const QString& language)
{
    const StringTable* source = model_->Table();
    if (source == nullptr) {
        return;
    }
    // The editor starts a language as a copy of the source: every string still to translate,
    // written where the folder keeps that language once a string of it is replaced. The
    // model holds its bytes, as it holds every translation's: the map table says where.
    translationMap_ = MapTable{LocaleTablePath(opened_, language), false, {}};
    // Made from the bytes of the source's file, so replacements in the source that are not saved
    // yet are not carried into the new language.
    model_->SetTranslation(std::make_unique<StringTable>(source->File()));
    translationName_ = language;
    TablesReplaced(TableSide::Translation);
    ShowSummary();
}

bool MapStringsWindow::SettleBeforeQuitting()
{
    return SettleChanges(QStringLiteral("Les enregistrer avant de quitter ?"));
}

// Keeps the text columns wide enough to read, in two ways depending on whether a translation is
// beside. It is called when the window is resized and from ShowSummary.
void MapStringsWindow::KeepTextInSight()
{
    // A translation shares the width with its source, half each of what the numbers leave,
    // however long the source's strings: both stay readable at the window's least width, and
    // at the size it opens with.
    if (model_->Translation() != nullptr) {
        // With a list 700 wide and a number column of 60, each text gets 320. The lower bound of 1
        // covers a list narrower than its number column, where the difference would be negative.
        const int each = std::max(
            1, (view_->viewport()->width() - view_->columnWidth(StringTableModel::Number)) / 2);
        view_->setColumnWidth(StringTableModel::Text, each);
        view_->setColumnWidth(StringTableModel::Translated, each);
        return;
    }
    // Widened only, never narrowed: a column the user made narrower stays so until the
    // window grows.
    const int half = view_->viewport()->width() / 2;
    // In a list 700 wide, a text column of 200 grows to 350 while one of 500 is left alone.
    if (view_->columnWidth(StringTableModel::Text) < half) {
        view_->setColumnWidth(StringTableModel::Text, half);
    }
}

void MapStringsWindow::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    // The layout has given the list its new size before the window hears of it.
    KeepTextInSight();
}

void MapStringsWindow::closeEvent(QCloseEvent* event)
{
    // When the edits are not settled, ignoring the event keeps the window open, and the return
    // keeps the base class from handling a close that does not take place.
    if (!SettleChanges(QStringLiteral("Les enregistrer ?"))) {
        event->ignore();
        return;
    }
    ToolWindow::closeEvent(event);
}

} // namespace tintomat
