/*
 * Builds the gradient workshop's window and keeps it in step with the model. Controls don't change
 * one another: a user's action calls a method of model_, then Draw reads the draft back and
 * refreshes the parts from it. Moves of a handle and colors tried in the live picker are held in
 * the model until the gesture ends, so that each gesture makes one step. The snippet leaves by the
 * clipboard or by the applied signal, both through Snippet. The draft is saved when the window
 * hides or is destroyed while visible, and read back in the constructor.
 */
#include "gradient_workshop.h"

#include "chosen_color.h"
#include "color_palettes.h"
#include "colorcode/gradient_take_back.h"
#include "gradient_bar.h"
#include "gradient_options.h"
#include "live_color_picker.h"
#include "preset_keeping.h"
#include "stop_rows.h"
#include "toolwindow/accessible_names.h"
#include "widgets/modal_dialogs.h"
#include "widgets/swatch.h"
#include "wording/french_count.h"
#include "workshop_log.h"
#include "workshop_result.h"
#include "workshop_state.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <random>

namespace tintomat {

namespace {

// The editor's line ends, as the map holds them.
std::string AsTheMapHolds(const QString& text)
{
    // Expects bare line feeds: "a\nb" becomes "a\r\nb", while a text that already had "\r\n" would
    // get a second carriage return. The result is UTF-8.
    return QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdString();
}

// The way back from AsTheMapHolds, for text read in the map's form that goes into the model and
// from there into the text field.
std::string AsTheEditorHas(const std::string& text)
{
    return QString::fromStdString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .toStdString();
}

} // namespace

// The order of the calls matters, since the part pointers hold nothing until their part is made.
// The bar, the rows, the presets and the palettes exist before the form asks for them, and Draw,
// which touches nearly every part, runs only once result_ is there too.
GradientWorkshop::GradientWorkshop(QWidget* mainWindow, ModalDialogs& dialogs)
    : ToolWindow(mainWindow, QStringLiteral("atelierDeDegrades/geometrie")),
      model_(std::random_device{}()), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("AtelierDeDegrades"));
    setWindowTitle(QStringLiteral("Atelier de dégradés"));
    setAccessibleName(windowTitle());

    MakeBar();
    MakeStops();
    MakeLivePicking();
    // Presets take the gradient in the map editor's style, whatever style_ the window stands in.
    presets_ =
        new PresetKeeping(this, dialogs_, [this] { return model_.Gradient(CodeStyle::MapEditor); });
    connect(presets_, &PresetKeeping::presetChosen, this, [this](const GradientStyle& gradient) {
        model_.ApplyPreset(gradient);
        Draw();
    });
    // The place counts among BuiltInPresets(), and PresetKeeping has checked it against their
    // number before sending it.
    connect(presets_, &PresetKeeping::builtInChosen, this, [this](std::size_t at) {
        model_.ApplyBuiltIn(BuiltInPresets()[at]);
        Draw();
    });
    palettes_ = new ColorPalettes(this);
    connect(palettes_, &ColorPalettes::picked, this, &GradientWorkshop::SetChosenColor);
    options_ = new GradientOptions(model_, this);
    connect(options_, &GradientOptions::acted, this, &GradientWorkshop::Draw);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Texte :"), MakeText());
    form->addRow(QStringLiteral("Dégradé :"), bar_);
    form->addRow(QStringLiteral("Couleurs :"), stops_);
    form->addRow(QString(), addStop_);
    form->addRow(QStringLiteral("Couleur choisie :"), MakeChosenColor());
    form->addRow(QStringLiteral("Préréglages :"), MakeQuickActions());
    form->addRow(QString(), presets_->Keeping());
    form->addRow(QStringLiteral("Récentes :"), palettes_->Recent());
    form->addRow(QStringLiteral("Joueurs :"), palettes_->Players());
    options_->AddTo(*form);
    // Its parts in a box that scrolls: the window may be made as narrow as a small screen's room
    // beside the main window, the parts keeping their own widths.
    auto* parts = new QWidget;
    auto* layout = new QVBoxLayout(parts);
    layout->addLayout(form);
    auto* scrolled = new QScrollArea;
    scrolled->setWidgetResizable(true);
    scrolled->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scrolled);
    result_ = new WorkshopResult(this);
    connect(result_, &WorkshopResult::copyAsked, this,
            [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(Snippet())); });
    connect(result_, &WorkshopResult::applyAsked, this,
            [this] { emit applied(QString::fromStdString(Snippet())); });
    result_->AddTo(*layout);
    // The scroll area now owns this box, and with it the controls made without a parent, which the
    // layouts have placed in it.
    scrolled->setWidget(parts);
    AddUndoKeys();

    // The gradient of the last run, as it was left.
    if (std::optional<WorkshopDraft> kept = KeptWorkshopState()) {
        model_.Replace(std::move(*kept));
        // Makes the next Open keep this gradient instead of taking the stops it is given.
        kept_ = true;
        Draw();
    }
    RestoreGeometry({480, 780});
}

// Saving can't be left to hideEvent here: once this destructor is done, the base classes no longer
// reach this class's override. A hidden window has already saved its draft on hiding.
GradientWorkshop::~GradientWorkshop()
{
    // The program ends with the workshop open: its gradient is kept all the same.
    if (isVisible() && !model_.Draft().stops.empty()) {
        KeepWorkshopState(model_.Draft());
    }
}

void GradientWorkshop::MakeBar()
{
    bar_ = new GradientBar;
    bar_->setObjectName(QStringLiteral("AtelierBarre"));
    connect(bar_, &GradientBar::stopChosen, this, [this](int stop) {
        model_.Choose(stop);
        Draw();
    });
    // A drag is one step, however many moves it makes, and so is one that ends off the bar.
    connect(bar_, &GradientBar::stopMoved, this, [this](int stop, int place) {
        // Called at every move and before the change, so that the move falls inside the held step.
        // moveFinished lets go of it.
        model_.Hold();
        model_.MoveStop(stop, place);
        Draw();
    });
    connect(bar_, &GradientBar::moveFinished, this, [this] {
        model_.Release();
        Draw();
    });
    connect(bar_, &GradientBar::addAsked, this, [this](int place) {
        model_.AddAt(place);
        Draw();
    });
    connect(bar_, &GradientBar::removeAsked, this, [this](int stop) {
        model_.Remove(stop);
        // The removal may end a drag that stopMoved had put on hold. Without this the hold would
        // outlast the gesture.
        model_.Release();
        Draw();
    });
}

// Each signal of the rows is a whole change by itself, so nothing here is held or released as it
// is for the bar.
void GradientWorkshop::MakeStops()
{
    stops_ = new StopRows;
    connect(stops_, &StopRows::chosen, this, [this](int stop) {
        model_.Choose(stop);
        Draw();
    });
    connect(stops_, &StopRows::colorAsked, this, [this](int stop) {
        // The stop is chosen first because the handler of pickAsked takes the model's chosen stop
        // as the one to color.
        model_.Choose(stop);
        Draw();
        // Sent in the name of the chosen color's own control, so that both ways of asking open the
        // picker through one handler. chosen_ is made after this connection, but is read only when
        // the signal comes.
        emit chosen_->pickAsked();
    });
    connect(stops_, &StopRows::placeTyped, this, [this](int stop, int place) {
        model_.SetPlace(stop, place);
        Draw();
    });
    connect(stops_, &StopRows::upAsked, this, [this](int stop) {
        model_.MoveUp(stop);
        Draw();
    });
    connect(stops_, &StopRows::removeAsked, this, [this](int stop) {
        model_.Remove(stop);
        Draw();
    });
    addStop_ = new QPushButton(QStringLiteral("Ajouter une couleur"));
    addStop_->setObjectName(QStringLiteral("AtelierAjouterCouleur"));
    addStop_->setToolTip(QStringLiteral("Ajoute une couleur après la couleur choisie"));
    connect(addStop_, &QPushButton::clicked, this, [this] {
        model_.AddAfterChosen();
        Draw();
    });
}

// One pick is one held step: if the dialog opens on red, passes through green and is accepted on
// blue, the model goes from red to blue in a single step. Only the color taken joins the recent
// ones, not those tried on the way.
void GradientWorkshop::MakeLivePicking()
{
    live_ = new LiveColorPicker(this);
    connect(live_, &LiveColorPicker::shown, this, [this](ColorValue color) {
        model_.Hold();
        // Colors liveStop_ and not the chosen stop: the dialog isn't modal, so another stop may be
        // chosen while it is open.
        model_.SetColor(liveStop_, color);
        Draw();
    });
    connect(live_, &LiveColorPicker::taken, this, [this](ColorValue color) {
        model_.SetColor(liveStop_, color);
        model_.Release();
        palettes_->Remember(color);
        Draw();
    });
    connect(live_, &LiveColorPicker::given, this, [this](ColorValue from) {
        // Puts the first color back before the release, so that the return belongs to the same
        // held step as the colors tried.
        model_.SetColor(liveStop_, from);
        model_.Release();
        Draw();
    });
}

QLayout* GradientWorkshop::MakeChosenColor()
{
    chosen_ = new ChosenColor(this);
    connect(chosen_, &ChosenColor::typed, this, [this](ColorValue color) {
        palettes_->Remember(color);
        SetChosenColor(color);
    });
    connect(chosen_, &ChosenColor::pickAsked, this, [this] {
        // Must be set before Pick, which can send shown at once when the dialog is already open.
        // If it was open for stop 0 and is now asked for stop 2, the other order would give stop 0
        // the color of stop 2.
        liveStop_ = model_.Chosen();
        live_->Pick(model_.Draft().stops[static_cast<std::size_t>(liveStop_)].color);
    });
    connect(chosen_, &ChosenColor::takeBackAsked, this,
            [this] { TakeBack(QGuiApplication::clipboard()->text()); });
    return chosen_->Layout();
}

void GradientWorkshop::AddUndoKeys()
{
    auto* undo = new QAction(QStringLiteral("Annuler"), this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WindowShortcut);
    connect(undo, &QAction::triggered, this, &GradientWorkshop::Undo);
    auto* redo = new QAction(QStringLiteral("Rétablir"), this);
    // Both combinations are named because the standard redo key differs from one platform to
    // another.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setShortcutContext(Qt::WindowShortcut);
    connect(redo, &QAction::triggered, this, &GradientWorkshop::Redo);
    // The actions stand in no menu: adding them to the window is what makes their shortcuts work.
    addAction(undo);
    addAction(redo);
}

QWidget* GradientWorkshop::MakeText()
{
    text_ = new QLineEdit;
    text_->setObjectName(QStringLiteral("AtelierTexte"));
    NameForScreenReaders(text_, QStringLiteral("Texte du dégradé"));
    // textChanged comes for text set by code as well as for typing, which is why Draw silences the
    // field while it writes to it.
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.SetText(text.toStdString());
        Draw();
    });
    return text_;
}

QLayout* GradientWorkshop::MakeQuickActions()
{
    auto* flip = new QPushButton(QStringLiteral("Inverser"));
    flip->setObjectName(QStringLiteral("AtelierInverser"));
    connect(flip, &QPushButton::clicked, this, [this] {
        model_.Flip();
        Draw();
    });
    auto* rainbow = new QPushButton(QStringLiteral("Arc-en-ciel"));
    rainbow->setObjectName(QStringLiteral("AtelierArcEnCiel"));
    connect(rainbow, &QPushButton::clicked, this, [this] {
        model_.Rainbow();
        Draw();
    });
    auto* randomize = new QPushButton(QStringLiteral("Au hasard"));
    randomize->setObjectName(QStringLiteral("AtelierAuHasard"));
    connect(randomize, &QPushButton::clicked, this, [this] {
        model_.Randomize();
        Draw();
    });
    auto* quick = new QHBoxLayout;
    // The stretch gives the list the width that the three buttons leave.
    quick->addWidget(presets_->List(), 1);
    quick->addWidget(flip);
    quick->addWidget(rainbow);
    quick->addWidget(randomize);
    return quick;
}

// The alpha, the style and the size beside are taken at each opening, and before Draw, which reads
// them. The stops count only while kept_ is false: the first opening passes them on, the later
// ones pass an empty list and the model stays with its own.
void GradientWorkshop::Open(const QString& text, const std::vector<ColorValue>& stops,
                            std::string alpha, CodeStyle style, std::size_t besideBytes,
                            bool onSelection)
{
    alpha_ = std::move(alpha);
    besideBytes_ = besideBytes;
    style_ = style;
    model_.Open(text.toStdString(), kept_ ? std::vector<ColorValue>() : stops, onSelection);
    kept_ = true;
    Draw();
    Present();
}

void GradientWorkshop::SetChosenColor(ColorValue color)
{
    model_.SetChosenColor(color);
    Draw();
}

// The colored text is read with the map's line ends, and its parts go to the model with the
// editor's. A text without a gradient gets a message and leaves the model as it was.
void GradientWorkshop::TakeBack(const QString& colored)
{
    const std::optional<TakenBack> taken = TakeColoredBack(AsTheMapHolds(colored));
    if (!taken) {
        dialogs_.ShowMessage(
            this,
            QStringLiteral("Ce texte n'a pas de dégradé à reprendre : il faut au "
                           "moins deux codes de couleur qui colorent des lettres."),
            windowTitle());
        return;
    }
    // A copy, since the result as read still serves for the counts and the difference told below.
    TakenBack shown = *taken;
    shown.before = AsTheEditorHas(shown.before);
    shown.after = AsTheEditorHas(shown.after);
    shown.taken.letters = AsTheEditorHas(shown.taken.letters);
    model_.TakeBack(shown);
    Draw();
    // What the places rounded to whole percents leave of the colors read.
    const QString codes = QString::fromStdString(CountOf(taken->taken.codes, "code", "codes"));
    const QString colors =
        QString::fromStdString(CountOf(taken->taken.gradient.stops.size(), "couleur", "couleurs"));
    // The difference is written with three decimals and a comma, so 0.0147 reads "0,015". The
    // comparison byte for byte writes the snippet in the map editor's style, whatever style_ is,
    // and gives both sides the same line ends, so that these alone can't make them differ.
    result_->TellTaken(
        QStringLiteral("Dégradé repris : %1, %2 ; plus grand écart avec les couleurs lues : %3 "
                       "(OKLab, 0,02 ne se voit pas)")
            .arg(codes, colors,
                 QString::number(taken->taken.largestDifference, 'f', 3).replace(u'.', u',')) +
        (taken->before.empty() && taken->after.empty()
             ? QString()
             : QStringLiteral(" ; ce qui l'entoure est gardé tel quel")) +
        // Said only when the stops as the workshop holds them write the very codes read.
        (AsTheMapHolds(QString::fromStdString(
             model_.Snippet(CodeStyle::MapEditor, alpha_, besideBytes_))) == AsTheMapHolds(colored)
             ? QStringLiteral(" ; à l'octet près")
             : QString()));
}

// Draws only when the model says that it went back a step; Redo does the same the other way.
void GradientWorkshop::Undo()
{
    if (model_.Undo()) {
        Draw();
    }
}

void GradientWorkshop::Redo()
{
    if (model_.Redo()) {
        Draw();
    }
}

void GradientWorkshop::hideEvent(QHideEvent* event)
{
    // A workshop that never had a gradient must not replace the saved one with an empty draft.
    if (!model_.Draft().stops.empty()) {
        KeepWorkshopState(model_.Draft());
    }
    ToolWindow::hideEvent(event);
}

void GradientWorkshop::SetStyle(CodeStyle style)
{
    style_ = style;
    Draw();
}

// A hidden window only notes the kind, for Open draws everything before showing it.
void GradientWorkshop::SetKind(TextKind kind)
{
    kind_ = kind;
    if (isVisible()) {
        Draw();
    }
}

// Noted even while hidden, as in SetKind, since Snippet also reads it.
void GradientWorkshop::SetBesideBytes(std::size_t besideBytes)
{
    besideBytes_ = besideBytes;
    if (isVisible()) {
        Draw();
    }
}

// The code shown, copied and applied all come from here, so the three agree for a given state.
std::string GradientWorkshop::Snippet() const
{
    return model_.Snippet(style_, alpha_, besideBytes_);
}

// The one way from the model to the controls, called after each change. It may be called before
// there is any gradient: the early return then keeps draft.chosen from indexing an empty list.
void GradientWorkshop::Draw()
{
    const WorkshopDraft& draft = model_.Draft();
    if (draft.stops.empty()) {
        return;
    }
    qCDebug(workshopLog) << "the gradient made again";
    // The field is written only when it differs from the model, because setText sends the cursor
    // to the end and would disturb typing in the middle of the text. The blocker keeps this write
    // from coming back through textChanged as a new edit and a nested Draw.
    if (const QString text = QString::fromStdString(draft.text); text_->text() != text) {
        const QSignalBlocker quiet(text_);
        text_->setText(text);
    }
    stops_->Show(draft.stops, draft.chosen);
    options_->Show(draft, style_);
    bar_->SetGradient(model_.Gradient(style_), draft.chosen);
    chosen_->Show(draft.stops[static_cast<std::size_t>(draft.chosen)].color);
    // No limit is passed while the budget is off, even though the draft still holds a number: 300
    // with the box ticked gives 300, unticked it gives nullopt.
    result_->Show(Snippet(), besideBytes_, kind_,
                  draft.budget ? std::optional(static_cast<std::size_t>(draft.budgetBytes))
                               : std::nullopt);
}

} // namespace tintomat
