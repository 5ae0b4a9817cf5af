/*
 * Shows a text as the game would draw it, above a list of the problems found in it. A refresh
 * pulls the text from the source callback, reads it by the rules of the chosen kind, fills its
 * placeholders for the chosen level, hands text, marks and title to the view, then rebuilds the
 * list. Typing reaches that refresh through a short timer, while other changes run it at once or,
 * when only the display differs, rebuild just the list. The window never edits the text: selecting
 * a passage and fixing a typo leave as signals whose offsets belong to the text last read.
 */
#include "game_preview_window.h"

#include "game_preview_accessible.h"
#include "game_text_view.h"
#include "gamerules/game_text.h"
#include "placeholders/object_values.h"
#include "placeholders/placeholder_fill.h"
#include "platform/session/program_settings.h"
#include "toolwindow/accessible_names.h"
#include "wording/sentences.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace tintomat {

namespace {

// Typing goes on undisturbed: the text is read again once no key has come for this long.
constexpr int kIdleMilliseconds = 30;

// Kind and width are stored by the name kept as their item's data, not by their position, so a
// stored choice still finds its item if the list is reordered.
const QString kKindKey = QStringLiteral("apercuDuJeu/champ");
const QString kRemarksKey = QStringLiteral("apercuDuJeu/remarques");
const QString kWidthKey = QStringLiteral("apercuDuJeu/largeur");

QString KindLabel(TextKind kind)
{
    const std::string_view label = TextKindLabel(kind);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QIcon LevelIcon(ProblemLevel level)
{
    // Every level but error and warning gets the information icon.
    const QStyle::StandardPixmap pixmap =
        level == ProblemLevel::Error     ? QStyle::SP_MessageBoxCritical
        : level == ProblemLevel::Warning ? QStyle::SP_MessageBoxWarning
                                         : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(pixmap);
}

// The values the map does not set among what the game draws of a filled text, each to be drawn
// as its key, with what it stands for.
std::vector<GameTextView::Mark> UnsetMarks(const FilledText& filled, TextKind kind)
{
    // The positions are those of the filled text, so the marks fit only the text drawn from the
    // same FilledText.
    std::vector<GameTextView::Mark> marks;
    for (const ShownValue& value : UnsetAmongShown(filled, kind)) {
        marks.push_back({value.begin, value.end, QString::fromStdString(value.key),
                         QString::fromStdString(UnsetValueNote(value.baseObject))});
    }
    return marks;
}

} // namespace

GamePreviewWindow::GamePreviewWindow(QWidget* mainWindow)
    : ToolWindow(mainWindow, QStringLiteral("apercuDuJeu/geometrie"))
{
    // Registers the accessibility factory while the window is being built, before the view exists.
    MakeGamePreviewAccessible();
    setObjectName(QStringLiteral("ApercuDuJeu"));
    setWindowTitle(QStringLiteral("Aperçu du jeu"));
    setAccessibleName(windowTitle());
    view_ = new GameTextView;
    view_->setObjectName(QStringLiteral("ApercuDuJeuTexte"));
    view_->setToolTip(QStringLiteral("Le texte comme le jeu l'affiche"));
    forumNote_ = new QLabel(QStringLiteral(
        "Cet aperçu ne montre que les codes de l'éditeur de carte ( |c |r ) : les balises de "
        "forum y restent du texte."));
    forumNote_->setWordWrap(true);
    forumNote_->hide();
    problems_ = new QListWidget;
    problems_->setObjectName(QStringLiteral("ApercuDuJeuProblemes"));
    problems_->setWordWrap(true);
    problems_->setToolTip(QStringLiteral("Double-cliquez sur un problème pour le sélectionner "
                                         "dans le texte"));
    NameForScreenReaders(problems_, QStringLiteral("Problèmes"));
    NameForScreenReaders(view_, QStringLiteral("Texte tel que le jeu l'affiche"));
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(view_);
    splitter->addWidget(problems_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("ApercuDuJeuChamp"));
    for (const TextKind kind : kTextKinds) {
        // The items follow the order of kTextKinds, and Kind() and SetKind() turn an index into a
        // kind and back by that order alone.
        kind_->addItem(KindLabel(kind),
                       QString::fromLatin1(TextKindName(kind).data(), TextKindName(kind).size()));
    }
    // The longest kind's name would otherwise set the window's least width.
    kind_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kind_->setMinimumContentsLength(10);
    kind_->setToolTip(QStringLiteral("Où le jeu montre ce texte : cela fixe sa limite et les "
                                     "règles qui dépendent de sa place"));
    auto* kindLabel = new QLabel(QStringLiteral("&Champ :"));
    kindLabel->setBuddy(kind_);
    width_ = new QComboBox;
    width_->setObjectName(QStringLiteral("ApercuDuJeuLargeur"));
    // The game's width must stay the first item: ShowWidth() recognises it by index 0.
    width_->addItem(QStringLiteral("Infobulle du jeu"), QStringLiteral("jeu"));
    width_->addItem(QStringLiteral("Sans retour à la ligne"), QStringLiteral("aucune"));
    width_->setToolTip(QStringLiteral("Les lignes coupées à la largeur du cadre du jeu, ou "
                                      "seulement là où le texte les coupe"));
    auto* widthLabel = new QLabel(QStringLiteral("&Largeur :"));
    widthLabel->setBuddy(width_);
    widthNote_ = new QLabel(QStringLiteral(
        "Les retours à la ligne sont proches de ceux du jeu, pas exacts : sa police n'est pas "
        "celle-ci."));
    widthNote_->setObjectName(QStringLiteral("ApercuDuJeuNoteLargeur"));
    widthNote_->setWordWrap(true);
    level_ = new QComboBox;
    level_->setObjectName(QStringLiteral("ApercuDuJeuNiveau"));
    level_->setToolTip(QStringLiteral("Le niveau de l'objet dont les valeurs remplissent les "
                                      "<ID,CLÉ> du texte, et dont le titre est montré"));
    levelLabel_ = new QLabel(QStringLiteral("N&iveau :"));
    levelLabel_->setBuddy(level_);
    NameForScreenReaders(level_, QStringLiteral("Niveau"));
    level_->hide();
    levelLabel_->hide();
    remarks_ = new QCheckBox;
    remarks_->setObjectName(QStringLiteral("ApercuDuJeuRemarques"));
    remarks_->setToolTip(QStringLiteral("Les remarques sont des habitudes sans effet visible "
                                        "dans le jeu"));
    // The typos whose intent is certain are fixed at a click, each one step of the main text.
    fix_ = new QPushButton(QStringLiteral("Corriger"));
    fix_->setObjectName(QStringLiteral("ApercuDuJeuCorriger"));
    fix_->setToolTip(QStringLiteral("Corrige dans le texte principal la faute choisie, quand "
                                    "l'intention est sûre"));
    fix_->setEnabled(false);
    auto* fixAction = new QAction(QStringLiteral("Corriger"), this);
    // The action belongs to the window so that Ctrl+K works wherever the focus is inside it, and
    // also to the list, whose context menu is made of its actions.
    fixAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    fixAction->setShortcutContext(Qt::WindowShortcut);
    addAction(fixAction);
    problems_->addAction(fixAction);
    problems_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(fixAction, &QAction::triggered, this, &GamePreviewWindow::FixCurrent);
    connect(fix_, &QPushButton::clicked, this, &GamePreviewWindow::FixCurrent);
    // Button and action follow the current row together. The action is a local pointer captured by
    // value; the window is its parent, so it lives long enough for the lambda.
    connect(problems_, &QListWidget::currentItemChanged, this, [this, fixAction] {
        const bool fixable = CurrentFix().has_value();
        fix_->setEnabled(fixable);
        fixAction->setEnabled(fixable);
    });
    // In rows of a form, narrow enough to stand beside the main window on a small screen.
    auto* choices = new QGridLayout;
    choices->addWidget(widthLabel, 0, 0);
    choices->addWidget(width_, 0, 1);
    choices->addWidget(widthNote_, 1, 0, 1, 2);
    choices->addWidget(kindLabel, 2, 0);
    choices->addWidget(kind_, 2, 1);
    choices->addWidget(levelLabel_, 3, 0);
    choices->addWidget(level_, 3, 1);
    choices->setColumnStretch(1, 1);
    auto* problemChoices = new QHBoxLayout;
    problemChoices->addWidget(remarks_);
    problemChoices->addStretch(1);
    problemChoices->addWidget(fix_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(forumNote_);
    layout->addWidget(splitter, 1);
    layout->addLayout(choices);
    layout->addLayout(problemChoices);

    QSettings settings = ProgramSettings();
    // The saved choices are put back before the signals are connected. Otherwise setting the kind
    // would run Remember() at once and write the remarks box and the width, still at their
    // defaults, over the values not yet read.
    const int kept = kind_->findData(settings.value(kKindKey).toString());
    kind_->setCurrentIndex(kept < 0 ? 0 : kept);
    remarks_->setChecked(settings.value(kRemarksKey, false).toBool());
    // findData gives -1 for a missing or unknown value, which becomes the first item here, as it
    // does for the kind above.
    width_->setCurrentIndex(std::max(0, width_->findData(settings.value(kWidthKey).toString())));
    // No signal is connected yet, so the view and the note are brought in line with the restored
    // width by hand.
    ShowWidth();
    connect(width_, &QComboBox::currentIndexChanged, this, [this] {
        Remember();
        ShowWidth();
        // The places among the lines moved with them.
        ListProblems();
    });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        // The signal goes out last, so whoever hears it finds the choice saved and the preview
        // already redrawn.
        Remember();
        UpdateNow();
        emit kindChanged(Kind());
    });
    // The level is not remembered between runs, unlike the other choices: it belongs to the levels
    // last given to SetLevels().
    connect(level_, &QComboBox::currentIndexChanged, this, [this] { UpdateNow(); });
    // The problems are already read: only the list changes.
    connect(remarks_, &QCheckBox::toggled, this, [this] {
        Remember();
        ListProblems();
    });

    // Each start() begins the wait anew. With keys at 0, 20 and 40 ms, the text is read once, at
    // about 70 ms.
    pending_.setSingleShot(true);
    pending_.setInterval(kIdleMilliseconds);
    connect(&pending_, &QTimer::timeout, this, &GamePreviewWindow::UpdateNow);
    connect(problems_, &QListWidget::itemActivated, this, &GamePreviewWindow::Activate);

    RestoreGeometry({480, 360});
}

GamePreviewWindow::~GamePreviewWindow() = default;

void GamePreviewWindow::SetTextSource(std::function<std::string()> source)
{
    // The callback is kept and called at each refresh, so what it captures must outlive its use
    // here. Setting it refreshes nothing by itself.
    source_ = std::move(source);
}

void GamePreviewWindow::SetStyle(CodeStyle style)
{
    forumNote_->setVisible(style == CodeStyle::Forum);
}

void GamePreviewWindow::Open()
{
    // Changes that arrive while the window is hidden are stored or ignored without a refresh, so
    // the text must be read again before the window is presented.
    UpdateNow();
    Present();
}

void GamePreviewWindow::TextChanged()
{
    // A hidden window skips the work altogether; Open() catches up.
    if (isVisible()) {
        pending_.start();
    }
}

TextKind GamePreviewWindow::Kind() const
{
    // A combo box without a current item reports -1, which counts as the first kind.
    return kTextKinds[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))];
}

void GamePreviewWindow::SetKind(TextKind kind)
{
    const auto found = std::find(std::begin(kTextKinds), std::end(kTextKinds), kind);
    // A new index runs the connected handler, so this also saves the choice, refreshes and emits
    // kindChanged. Setting the kind already shown does none of that.
    kind_->setCurrentIndex(static_cast<int>(found - std::begin(kTextKinds)));
}

void GamePreviewWindow::SetTitle(std::optional<std::string> title)
{
    // Kept even while hidden or while another kind is shown; UpdateNow() decides whether it is
    // drawn.
    title_ = std::move(title);
    if (isVisible()) {
        UpdateNow();
    }
}

void GamePreviewWindow::SetObjectValues(std::shared_ptr<const ObjectValues> values)
{
    values_ = std::move(values);
    if (isVisible()) {
        UpdateNow();
    }
}

void GamePreviewWindow::SetLevels(std::optional<PreviewLevels> levels)
{
    levels_ = std::move(levels);
    {
        // Clearing and refilling the box changes its current index, and each change would run
        // UpdateNow() on a half-built list. The signals are held back for this block, and a single
        // refresh follows at the end if the window is visible.
        const QSignalBlocker quiet(level_);
        level_->clear();
        const std::size_t count = levels_ ? levels_->titles.size() : 0;
        for (std::size_t level = 1; level <= count; ++level) {
            level_->addItem(QString::number(level));
        }
        if (levels_) {
            level_->setCurrentIndex(std::clamp(levels_->own, 1, static_cast<int>(count)) - 1);
        }
    }
    // With a single level there is nothing to choose, so the box and its label stay hidden, though
    // Level() still answers from the box.
    const bool choice = levels_ && levels_->titles.size() > 1;
    level_->setVisible(choice);
    levelLabel_->setVisible(choice);
    if (isVisible()) {
        UpdateNow();
    }
}

int GamePreviewWindow::Level() const
{
    // Levels count from 1 and items from 0: the third item is level 3. Without levels, or without
    // a current item, the answer is 1.
    return levels_ && level_->currentIndex() >= 0 ? level_->currentIndex() + 1 : 1;
}

void GamePreviewWindow::Remember() const
{
    // All three choices are written whichever one changed, so none of them may still be at a
    // passing value when this runs.
    QSettings settings = ProgramSettings();
    settings.setValue(kKindKey, kind_->currentData());
    settings.setValue(kRemarksKey, remarks_->isChecked());
    settings.setValue(kWidthKey, width_->currentData());
}

void GamePreviewWindow::ShowWidth()
{
    const bool game = width_->currentIndex() == 0;
    view_->SetWidth(game ? GameTextView::Width::Game : GameTextView::Width::Unbroken);
    widthNote_->setVisible(game);
}

void GamePreviewWindow::UpdateNow()
{
    // This refresh already covers the typing that a waiting timer stood for, so the timer is
    // stopped rather than left to repeat the work.
    pending_.stop();
    const TextKind kind = Kind();
    // The text is kept because the offsets in found_ point into it. CurrentFix() and
    // ListProblems() must use this copy, not a fresh call to the source.
    read_ = source_ ? source_() : std::string();
    GameText game = ReadAsTheGame(read_, kind);
    // The problems are taken out before the reading itself may be moved into the view below. They
    // come from the typed text; those of the filled text are not listed.
    found_ = std::move(game.problems);
    leftOut_ = game.problemsLeftOut;
    // The placeholders filled at the level chosen: a level other than the string's own is shown
    // by its placeholders' levels moved to it. The box is drawn and broken on the filled text,
    // each value the map does not set standing as three digits and drawn as its key.
    const std::shared_ptr<const ObjectValues> map =
        values_ ? values_ : std::make_shared<const ObjectValues>();
    const ObjectValues& values = *map;
    const int level = Level();
    // A level is passed on only when it differs from the string's own: with own level 2, choosing
    // 3 passes 3, while choosing 2 passes nothing.
    const bool moved = levels_ && level != levels_->own;
    const FilledText filled =
        FillPlaceholders(read_, values, std::nullopt, moved ? std::optional(level) : std::nullopt);
    // The problems are the typed text's; their places are shown among the filled text's lines.
    filledPlaces_ = filled.spans.empty() ? FilledPlaces() : FilledPlaces(read_, filled, kind);
    view_->SetMarks(UnsetMarks(filled, kind));
    // When filling changed nothing, the first reading is reused instead of reading the same text
    // twice. Otherwise the view gets a reading of the filled text, in the form meant for line
    // breaking.
    view_->SetText(filled.text == read_ ? std::move(game) : ReadAsTheGame(filled.ForBreaks(), kind),
                   kind);
    // Only a body has a title, and it is the other string's, as the game reads a title: the
    // chosen level's own where the object has levels.
    std::optional<std::string> title = title_;
    // A title stored for the chosen level replaces the general one. Where that level has none, or
    // lies past the end of the list, title_ stays.
    if (levels_ && static_cast<std::size_t>(level) <= levels_->titles.size() &&
        levels_->titles[static_cast<std::size_t>(level - 1)]) {
        title = levels_->titles[static_cast<std::size_t>(level - 1)];
    }
    // Kinds other than the tooltip body clear the title, so that one drawn earlier does not remain
    // above an unrelated text.
    if (kind == TextKind::Tooltip && title) {
        // Its values drawn as the body's: broken on three digits for one unset, shown as its key.
        const FilledText filledTitle = FillPlaceholders(*title, values);
        view_->SetTitle(ReadAsTheGame(filledTitle.ForBreaks(), TextKind::TooltipTitle),
                        UnsetMarks(filledTitle, TextKind::TooltipTitle));
    } else {
        view_->SetTitle(std::nullopt);
    }
    // Must come after the view has its new text and title, since the list asks the view where each
    // problem is drawn.
    ListProblems();
}

void GamePreviewWindow::ListProblems()
{
    const bool withRemarks = remarks_->isChecked();
    std::size_t leftOut = 0;
    // leftOut_ holds, for each level, how many problems the reading did not list. Left-out remarks
    // join this sum only while remarks are shown, so the line about them never speaks of rows the
    // user has hidden.
    for (std::size_t level = 0; level < kProblemLevels; ++level) {
        const bool shown = withRemarks || static_cast<ProblemLevel>(level) != ProblemLevel::Remark;
        leftOut += shown ? leftOut_[level] : 0;
    }
    // Counts remarks whether or not they are shown, so that the checkbox tells how many it hides:
    // 2 left out and 3 found give "(5)".
    std::size_t remarks = leftOut_[static_cast<std::size_t>(ProblemLevel::Remark)];
    problems_->clear();
    for (const GameProblem& problem : found_) {
        const bool size = problem.kind == ProblemKind::Size;
        // The line on left-out problems stands just before the size row. It carries no item data,
        // which is how Activate() and CurrentFix() know to ignore it.
        if (size && leftOut > 0) {
            problems_->addItem(QString::fromStdString(LeftOutProblemsLine(leftOut)));
        }
        if (!size && problem.level == ProblemLevel::Remark) {
            ++remarks;
            // The remark is counted before it is skipped, which keeps the number on the checkbox
            // independent of its state.
            if (!withRemarks) {
                continue;
            }
        }
        const std::string message = ProblemMessage(problem);
        const std::string_view label = LevelLabel(problem.level);
        QListWidgetItem* item = nullptr;
        // This level is shown as its message alone, without icon, label or place.
        if (problem.level == ProblemLevel::Told) {
            item = new QListWidgetItem(QString::fromStdString(message));
        } else if (size) {
            // The size is the whole text's: its place is only where the budget runs out.
            item = new QListWidgetItem(
                LevelIcon(problem.level),
                QString::fromStdString(
                    ProblemLine(label, problem.line, problem.column, std::nullopt, message)));
        } else {
            // The place in the text box, and where the game draws it: a one-line text broken by
            // "|n" or by the box is not "ligne 1" everywhere.
            GameProblem filled = problem;
            // Two steps lead to the drawn place: the position in the typed text is moved to the
            // filled text, then the view tells the line and column where it draws that. A copy is
            // changed, so found_ keeps the typed text's positions.
            filled.shown = filledPlaces_.ShownAt(problem.shown);
            const DrawnPlace drawn = view_->PlaceOf(filled);
            item = new QListWidgetItem(LevelIcon(problem.level),
                                       QString::fromStdString(ProblemLine(
                                           label, problem.line, problem.column,
                                           DrawnAt{static_cast<std::uint64_t>(drawn.line),
                                                   static_cast<std::uint64_t>(drawn.column)},
                                           message)));
        }
        if (CertainFix(problem, read_)) {
            item->setText(item->text() + QStringLiteral(" — Corriger (Ctrl+K)"));
        }
        // The problem's index in found_ is stored because row numbers do not match it: hidden
        // remarks are skipped and the left-out line adds a row. The subtraction works because the
        // loop goes over found_ by reference.
        item->setData(Qt::UserRole + 2, QVariant::fromValue<qulonglong>(
                                            static_cast<qulonglong>(&problem - found_.data())));
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(problem.begin));
        item->setData(Qt::UserRole + 1, QVariant::fromValue<qulonglong>(problem.end));
        problems_->addItem(item);
    }
    remarks_->setText(QStringLiteral("Afficher les &remarques (%1)").arg(remarks));
}

std::optional<TextFix> GamePreviewWindow::CurrentFix() const
{
    const QListWidgetItem* item = problems_->currentItem();
    const QVariant index = item != nullptr ? item->data(Qt::UserRole + 2) : QVariant();
    // A row without an index has no fix. The bound matters because UpdateNow() replaces found_
    // before the rows are rebuilt, so an old row may briefly carry an index past the new end.
    if (!index.isValid() || index.toULongLong() >= found_.size()) {
        return std::nullopt;
    }
    // The fix is worked out anew from the stored problem and the text it was found in, so the two
    // must always come from the same refresh.
    return CertainFix(found_[index.toULongLong()], read_);
}

void GamePreviewWindow::FixCurrent()
{
    // The shortcut can arrive with no fixable row selected; then nothing is emitted.
    if (const std::optional<TextFix> fix = CurrentFix()) {
        emit fixRequested(fix->begin, fix->end, QString::fromStdString(fix->replacement));
    }
}

void GamePreviewWindow::Activate(QListWidgetItem* item)
{
    const QVariant begin = item->data(Qt::UserRole);
    // Rows that stand for no problem have no range to select, and activating them does nothing.
    if (begin.isValid()) {
        emit problemActivated(begin.toULongLong(), item->data(Qt::UserRole + 1).toULongLong());
    }
}

} // namespace tintomat
