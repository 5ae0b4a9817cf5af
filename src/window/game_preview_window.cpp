/*
 * Shows the coded text as the game would display it, with a list of the problems found in it. The
 * text is pulled through a callback rather than passed in: TextChanged only starts a timer, and
 * UpdateNow fetches the text, has it read, and fills both the view and the list. Each located
 * problem carries its begin and end offsets in its list item, and activating the item sends them
 * out through problemActivated. SetTextSource has to come before the first update, or an empty
 * text is read.
 */
#include "game_preview_window.h"

#include "accessible_names.h"
#include "game_preview_accessible.h"
#include "game_text_view.h"
#include "gamerules/game_text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace tintomat {

namespace {

// Typing goes on undisturbed: the text is read again once no key has come for this long.
constexpr int kIdleMilliseconds = 30;

} // namespace

GamePreviewWindow::GamePreviewWindow(QWidget* mainWindow)
    : ToolWindow(mainWindow, QStringLiteral("apercuDuJeu/geometrie"))
{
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(forumNote_);
    layout->addWidget(splitter);

    // One shot per pause: starting a running timer begins the wait anew, so keys at 0, 20 and 40
    // ms lead to a single update at about 70 ms.
    pending_.setSingleShot(true);
    pending_.setInterval(kIdleMilliseconds);
    connect(&pending_, &QTimer::timeout, this, &GamePreviewWindow::UpdateNow);
    connect(problems_, &QListWidget::itemActivated, this, &GamePreviewWindow::Activate);

    RestoreGeometry({480, 360});
}

GamePreviewWindow::~GamePreviewWindow() = default;

void GamePreviewWindow::SetTextSource(std::function<std::string()> source)
{
    source_ = std::move(source);
}

void GamePreviewWindow::SetStyle(CodeStyle style)
{
    forumNote_->setVisible(style == CodeStyle::Forum);
}

void GamePreviewWindow::Open()
{
    UpdateNow();
    show();
    raise();
    activateWindow();
}

void GamePreviewWindow::TextChanged()
{
    // A hidden window does no reading; Open catches up by updating before it shows.
    if (isVisible()) {
        pending_.start();
    }
}

void GamePreviewWindow::UpdateNow()
{
    // Open calls this directly, possibly with a wait still running, which would otherwise read the
    // same text a second time.
    pending_.stop();
    GameText game = ReadAsTheGame(source_ ? source_() : std::string());
    // The problems and the count are taken out first, because the view then receives the rest of
    // the result by move.
    std::vector<GameProblem> found = std::move(game.problems);
    const std::size_t leftOut = game.problemsLeftOut;
    view_->SetText(std::move(game));
    problems_->clear();
    for (const GameProblem& problem : found) {
        const bool size = problem.kind == ProblemKind::Size;
        // The number of problems left out stands just above the size entry: 5 left out gives "… et
        // 5 autres problèmes". This line is given no offsets.
        if (size && leftOut > 0) {
            problems_->addItem(QStringLiteral("… et %1 autres problèmes").arg(leftOut));
        }
        const QString text = QString::fromStdString(ProblemMessage(problem));
        // A size problem that is not a warning shows its message without a position. In the other
        // form the message is inserted last, so a "%1" inside it would stay as it is.
        auto* item = new QListWidgetItem(size && !problem.warning
                                             ? text
                                             : QStringLiteral("Ligne %1, colonne %2 : %3")
                                                   .arg(problem.line)
                                                   .arg(problem.column)
                                                   .arg(text));
        item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(problem.begin));
        item->setData(Qt::UserRole + 1, QVariant::fromValue<qulonglong>(problem.end));
        problems_->addItem(item);
    }
}

void GamePreviewWindow::Activate(QListWidgetItem* item)
{
    const QVariant begin = item->data(Qt::UserRole);
    // The line that counts left-out problems has no stored range, so activating it emits nothing.
    if (begin.isValid()) {
        emit problemActivated(begin.toULongLong(), item->data(Qt::UserRole + 1).toULongLong());
    }
}

} // namespace tintomat
