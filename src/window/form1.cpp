/*
 * Builds the main window and joins its groups and side windows by signals, callbacks and shared
 * menu actions. The main text is the hub: snippets from the groups or the workshop are appended to
 * it or replace its selection, a map's string fills it, and the game preview reads it and sends
 * fixes back. The code style, the workshop's tie to a selection and the list of recent maps are
 * kept here and handed on. Parts must be made before they are wired, and the game preview before
 * the workshop, whose wiring asks it for its kind.
 */
#include "form1.h"

#include "colorcode/strip_codes.h"
#include "gamepreview/game_preview_window.h"
#include "help/help_window.h"
#include "info_group.h"
#include "info_messages.h"
#include "main_text_group.h"
#include "mapstrings/map_strings_window.h"
#include "pageview/html_view.h"
#include "platform/session/program_settings.h"
#include "rgb_group.h"
#include "snippet_group.h"
#include "style_group.h"
#include "textbox/text_box.h"
#include "twips_layout.h"
#include "window_icon.h"
#include "workshop/gradient_workshop.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QUrl>

namespace tintomat {

namespace {

const QString kCaption = QStringLiteral("Warcraft III Tintomat by Ondrel");

} // namespace

Form1::Form1(std::unique_ptr<ModalDialogs> dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(MakeWindowIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(FontOf(8.25));
    setFixedSize(Px(5655), Px(8415));
    setSizeGripEnabled(false);

    mainText_ = new MainTextGroup(*dialogs_, this);
    // A ColorValue holds red in its lowest byte, then green, then blue: 0x00C00000 is a blue of
    // 192, and the gradient's two colors are cyan (0x00FFFF00) and a red of 192 (0x000000C0).
    singleColor_ = new SnippetGroup(SnippetGroup::kSingleColor, {0x00C00000}, *dialogs_, this);
    gradient_ =
        new SnippetGroup(SnippetGroup::kGradient, {0x00FFFF00, 0x000000C0}, *dialogs_, this);
    style_ = new StyleGroup(this);
    info_ = new InfoGroup(*dialogs_, this);
    rgb_ = new RgbGroup(this);
    SetTabOrder();

    for (SnippetGroup* group : {singleColor_, gradient_}) {
        connect(group, &SnippetGroup::snippetBuilt, mainText_, &MainTextGroup::AppendText);
    }
    connect(mainText_, &MainTextGroup::playerColorChosen, singleColor_, &SnippetGroup::SetColor);
    connect(singleColor_, &SnippetGroup::renderShouldBeDefault, mainText_,
            &MainTextGroup::MakeRenderDefault);
    connect(style_, &StyleGroup::styleChosen, this, &Form1::SwitchStyle);
    ConnectGamePreview();
    AddQuitShortcut();
    ConnectWorkshop();
    ConnectMapStrings();
    help_ = new HelpWindow(this);
    auto* help = new QAction(QStringLiteral("Aide de Tintomat"), this);
    help->setObjectName(QStringLiteral("OuvrirAide"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::ApplicationShortcut);
    addAction(help);
    connect(help, &QAction::triggered, help_, &HelpWindow::Open);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    findChild<QWidget*>(QStringLiteral("Command3"))->setFocus();
}

// The render command deletes its page as it goes, with the window.
Form1::~Form1() = default;

PreviewCommand& Form1::Preview()
{
    return mainText_->Preview();
}

void Form1::SetTabOrder()
{
    // Object names in the order Tab visits them, each linked to the one before: Command3 to IE,
    // then IE to Command1. A control that is renamed must be renamed here too: a name not found
    // gives null, and the chain loses the links on both sides of it.
    static const char* const stops[] = {
        "Command3",  "IE",        "Command1",  "Text1",     "Command4",  "Command2", "Picture1",
        "Text2",     "Text3",     "Command5",  "Command6",  "Command7",  "Command8", "Text4",
        "Text5",     "Picture2",  "Command9",  "Command10", "Picture3",  "Option1",  "Option2",
        "Command11", "Command13", "Command12", "Command14", "Command15", "Text6_1",  "Text6_0",
        "Text6_2",   "Slider1_0", "Slider1_1", "Slider1_2", "Picture4",
    };
    QWidget* previous = nullptr;
    for (const char* name : stops) {
        QWidget* stop = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous != nullptr) {
            setTabOrder(previous, stop);
        }
        previous = stop;
    }
}

void Form1::ConnectGamePreview()
{
    gamePreview_ = new GamePreviewWindow(this);
    MultiLineTextBox* text = mainText_->Editor();
    // The preview asks for the text through this callback, and the changed signal below tells it
    // that the text is new. The captured pointer is borrowed, so the editor has to outlive its use
    // here.
    gamePreview_->SetTextSource([text] { return text->Utf8Text(); });
    connect(text, &MultiLineTextBox::changed, gamePreview_, &GamePreviewWindow::TextChanged);
    connect(gamePreview_, &GamePreviewWindow::problemActivated, mainText_,
            &MainTextGroup::SelectBytes);
    connect(gamePreview_, &GamePreviewWindow::fixRequested, text, &MultiLineTextBox::ReplaceBytes);

    auto* open = new QAction(QStringLiteral("Aperçu du jeu"), this);
    open->setObjectName(QStringLiteral("OuvrirApercuDuJeu"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    open->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works because the action belongs to the window; the menus below share that same
    // action, so one handler serves them all.
    addAction(open);
    text->AddContextEntry(open);
    mainText_->View()->AddContextEntry(open);
    connect(open, &QAction::triggered, gamePreview_, &GamePreviewWindow::Open);
}

void Form1::AddQuitShortcut()
{
    // Ctrl+Q closes the window as in every program of the desktop, the page removed as on any
    // close; also from the game's preview, which belongs to this window.
    auto* quit = new QAction(QStringLiteral("Quitter"), this);
    quit->setObjectName(QStringLiteral("Quitter"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    addAction(quit);
    // close() goes through closeEvent, so a map with unsettled strings can still keep the window
    // open.
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void Form1::ConnectWorkshop()
{
    workshop_ = new GradientWorkshop(this, *dialogs_);
    auto* open = new QAction(QStringLiteral("Atelier de dégradés…"), this);
    open->setObjectName(QStringLiteral("OuvrirAtelierDeDegrades"));
    // Ctrl+D is taken: Qt's text boxes delete the next character with it.
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    open->setShortcutContext(Qt::WindowShortcut);
    addAction(open);
    mainText_->Editor()->AddContextEntry(open);
    gradient_->Editor()->AddContextEntry(open);
    connect(open, &QAction::triggered, this, &Form1::OpenWorkshop);
    // A gradient made before, selected in the main text, edited again and applied over itself.
    auto* takeBack = new QAction(QStringLiteral("Reprendre le dégradé dans l'atelier"), this);
    takeBack->setObjectName(QStringLiteral("ReprendreLeDegrade"));
    mainText_->Editor()->AddContextEntry(takeBack);
    connect(takeBack, &QAction::triggered, this, [this] {
        MultiLineTextBox* text = mainText_->Editor();
        // Taken with its color codes still in, whereas OpenWorkshop strips them from a selection.
        // OpenWorkshop then hands over the current style, colors and byte count, and notes whether
        // applying replaces the selection.
        const QString colored = text->SelectionOrAll();
        OpenWorkshop();
        workshop_->TakeBack(colored);
    });
    // The signal reports only later changes, so the current kind is passed by hand once.
    workshop_->SetKind(gamePreview_->Kind());
    connect(gamePreview_, &GamePreviewWindow::kindChanged, workshop_, &GradientWorkshop::SetKind);
    connect(mainText_->Editor(), &MultiLineTextBox::changed, workshop_, [this] {
        // A hidden workshop can miss this: OpenWorkshop counts the bytes afresh each time.
        if (workshop_->isVisible()) {
            workshop_->SetBesideBytes(BytesBesideTheWorkshop());
        }
    });
    connect(workshop_, &GradientWorkshop::applied, this, [this](const QString& snippet) {
        MultiLineTextBox* text = mainText_->Editor();
        // Both must hold. If the workshop was opened without a selection, one made since is not
        // replaced and the snippet is appended; if the selection has gone since, replacing would
        // hit the whole text, so the snippet is appended as well.
        if (workshopOnSelection_ && text->textCursor().hasSelection()) {
            text->ReplaceSelectionOrAll(snippet);
        } else {
            mainText_->AppendText(snippet);
        }
    });
}

std::size_t Form1::BytesBesideTheWorkshop() const
{
    // The rest of the main text, as the map holds it, which the snippet joins: all of it, or
    // what is left of it beside the selection the snippet replaces.
    MultiLineTextBox* text = mainText_->Editor();
    // The same test as when a snippet is applied, so the count matches what applying would leave.
    const bool onSelection = workshopOnSelection_ && text->textCursor().hasSelection();
    const QString selected = onSelection ? text->SelectionOrAll() : QString();
    // A line end counts as two bytes: "é", a line break and "b" make 2 + 2 + 1 = 5. Utf8Text has
    // to count its line ends the same way, and as the difference is unsigned, the selection must
    // not measure more than the whole text.
    const std::size_t replaced = static_cast<std::size_t>(
        QString(selected).replace(u'\n', QStringLiteral("\r\n")).toUtf8().size());
    return text->Utf8Text().size() - replaced;
}

void Form1::OpenWorkshop()
{
    MultiLineTextBox* text = mainText_->Editor();
    const SnippetGroup::Snapshot gradient = gradient_->Current();
    // Set before BytesBesideTheWorkshop is called below, which reads it; the applied handler reads
    // it again later.
    workshopOnSelection_ = text->textCursor().hasSelection();
    const QString selected = workshopOnSelection_ ? text->SelectionOrAll() : QString();
    // A selection comes in without its color codes, recognized by the current style; otherwise the
    // gradient group's text is the start. The colors and alpha are that group's in both cases.
    const QString start =
        workshopOnSelection_
            ? QString::fromStdString(StripColorCodes(selected.toStdString(), codeStyle_))
            : gradient.text;
    workshop_->Open(start, gradient.colors, gradient.alpha, codeStyle_, BytesBesideTheWorkshop(),
                    workshopOnSelection_);
}

// The maps' files, as the file dialog offers them.
const QString kMapFiles =
    QStringLiteral("Cartes de Warcraft III (*.w3x *.w3m *.wts);;Tous les fichiers (*)");

void Form1::ConnectMapStrings()
{
    mapStrings_ = new MapStringsWindow(this, *dialogs_);
    MultiLineTextBox* text = mainText_->Editor();
    mapStrings_->SetTextSource([text] { return text->Utf8Text(); });
    auto* open = new QAction(QStringLiteral("Ouvrir une carte…"), this);
    open->setObjectName(QStringLiteral("OuvrirUneCarte"));
    open->setShortcut(QKeySequence::Open);
    open->setShortcutContext(Qt::WindowShortcut);
    addAction(open);
    text->AddContextEntry(open);
    connect(open, &QAction::triggered, this, &Form1::ChooseMap);
    // A Reforged map is a folder: a file dialog cannot choose one.
    auto* openFolder = new QAction(QStringLiteral("Ouvrir un dossier de carte…"), this);
    openFolder->setObjectName(QStringLiteral("OuvrirUnDossierDeCarte"));
    openFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    openFolder->setShortcutContext(Qt::WindowShortcut);
    addAction(openFolder);
    text->AddContextEntry(openFolder);
    connect(openFolder, &QAction::triggered, this, &Form1::ChooseMapFolder);
    recentMaps_ = new QMenu(QStringLiteral("Cartes récentes"), this);
    recentMaps_->setObjectName(QStringLiteral("CartesRecentes"));
    text->AddContextEntry(recentMaps_->menuAction());
    ListRecentMaps();
    connect(
        mapStrings_, &MapStringsWindow::stringChosen, this,
        [this, text](const QString& chosen, TextKind kind, const std::optional<QString>& title) {
            // One step that Ctrl+Z takes back, whatever the box held.
            text->selectAll();
            text->ReplaceSelectionOrAll(
                QString(chosen).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // After the text: if the box turns empty on the way, the changed handler below clears
            // the title, and setting the new one last lets it stand. A string without a title
            // clears the former one.
            gamePreview_->SetKind(kind);
            gamePreview_->SetTitle(title ? std::optional(title->toStdString()) : std::nullopt);
        });
    connect(mapStrings_, &MapStringsWindow::levelsChosen, this,
            [this](std::shared_ptr<const ObjectValues> values,
                   const std::optional<PreviewLevels>& levels) {
                gamePreview_->SetObjectValues(std::move(values));
                gamePreview_->SetLevels(levels);
            });
    // A cleared main text no longer comes from the map: "Remplacer la chaîne" has nothing to put
    // back.
    connect(text, &MultiLineTextBox::changed, mapStrings_, [this, text] {
        if (text->IsEmpty()) {
            mapStrings_->ForgetTaken();
            gamePreview_->SetTitle(std::nullopt);
            gamePreview_->SetLevels(std::nullopt);
        }
    });
    // The main window names the open map after its own caption, so that the text it holds is
    // known to come from there.
    connect(mapStrings_, &MapStringsWindow::summaryChanged, this, [this](const QString& summary) {
        // Both arguments are filled in at once, so a "%1" within the summary stays as it is.
        setWindowTitle(summary.isEmpty() ? kCaption
                                         : QStringLiteral("%1 — %2").arg(kCaption, summary));
    });
    setAcceptDrops(true);
}

void Form1::ChooseMap()
{
    if (const std::optional<QString> path =
            dialogs_->ChooseFile(this, false, QStringLiteral("Ouvrir une carte"), kMapFiles)) {
        OpenMap(*path);
    }
}

void Form1::ChooseMapFolder()
{
    if (const std::optional<QString> path =
            dialogs_->ChooseFolder(this, QStringLiteral("Ouvrir un dossier de carte"))) {
        OpenMap(*path);
    }
}

void Form1::OpenMap(const QString& path)
{
    // The dialogs, drops and recent entries all come through here, and a map that fails to open
    // leaves the recent list unchanged.
    if (mapStrings_->OpenMap(path)) {
        RememberMap(path);
    }
}

namespace {

constexpr int kMostRecentMaps = 8;
const QString kRecentMapsKey = QStringLiteral("cartes/recentes");

} // namespace

void Form1::RememberMap(const QString& path)
{
    QSettings settings = ProgramSettings();
    QStringList maps = settings.value(kRecentMapsKey).toStringList();
    // Absolute, so that the entry still points to the map when a later run starts in another
    // folder.
    const QString full = QFileInfo(path).absoluteFilePath();
    // Taking the map out before putting it in front moves a known one up without a duplicate: with
    // 8 stored, reopening the third keeps 8, while a new one makes 9 and the oldest drops off.
    maps.removeAll(full);
    maps.prepend(full);
    while (maps.size() > kMostRecentMaps) {
        maps.removeLast();
    }
    settings.setValue(kRecentMapsKey, maps);
    // The list is read back through a second QSettings, which sees this change at once: objects on
    // the same settings in one process share their data.
    ListRecentMaps();
}

void Form1::ListRecentMaps()
{
    recentMaps_->clear();
    const QStringList maps = ProgramSettings().value(kRecentMapsKey).toStringList();
    for (const QString& map : maps) {
        // Native separators are for display only; the handler keeps its own copy of the stored
        // path, since the loop's variable is gone by the time the entry is picked.
        QAction* entry = recentMaps_->addAction(QDir::toNativeSeparators(map));
        connect(entry, &QAction::triggered, this, [this, map] { OpenMap(map); });
    }
    recentMaps_->menuAction()->setEnabled(!maps.isEmpty());
}

namespace {

// The map a drop brings: a local .wts, .w3x or .w3m file, or a folder.
std::optional<QString> DroppedMap(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return std::nullopt;
    }
    const QString path = data->urls().first().toLocalFile();
    const QFileInfo info(path);
    // Only the part after the last dot, in lower case: "Carte.v2.W3X" gives "w3x". A folder passes
    // whatever its name; whether it holds a map is left to MapStringsWindow.
    const QString suffix = info.suffix().toLower();
    if (path.isEmpty() || !(info.isDir() || suffix == QLatin1String("wts") ||
                            suffix == QLatin1String("w3x") || suffix == QLatin1String("w3m"))) {
        return std::nullopt;
    }
    return path;
}

} // namespace

void Form1::dragEnterEvent(QDragEnterEvent* event)
{
    // An event left unaccepted refuses the drag, and no drop follows.
    if (DroppedMap(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void Form1::dropEvent(QDropEvent* event)
{
    if (const std::optional<QString> map = DroppedMap(event->mimeData())) {
        event->acceptProposedAction();
        OpenMap(*map);
    }
}

void Form1::SwitchStyle(CodeStyle style)
{
    codeStyle_ = style;
    workshop_->SetStyle(style);
    gamePreview_->SetStyle(style);
    singleColor_->SetStyle(style);
    gradient_->SetStyle(style);
    mainText_->SwitchStyle(style);
    // Last, because the message is modal: by then the groups, the workshop and the preview have
    // all been given the new style.
    if (style == CodeStyle::Forum) {
        const InfoMessage message = ForumStyleMessage();
        dialogs_->ShowMessage(this, message.text, message.title);
    }
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close this window: only its close button, the system menu or Alt+F4 do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // QDialog's own handler would close the window on Escape; it is also what lets Enter press the
    // default button.
    QDialog::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The map's replaced strings are the user's work: never lost by quitting.
    if (!mapStrings_->SettleBeforeQuitting()) {
        event->ignore();
        return;
    }
    // Only once the close is certain: a refused one returns above and leaves the preview's page
    // alone.
    mainText_->Preview().WindowClosing();
    event->accept();
}

} // namespace tintomat
