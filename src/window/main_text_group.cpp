/*
 * Holds the main coded text together with its commands and its page preview, and serves as the set
 * of controls that the render command works through. Clicks on the render and cancel buttons go to
 * preview_, which calls back into the private overrides at the end to swap buttons, show progress,
 * take the text and load the page. Text edits from the menu work on the selection, or on the whole
 * text where none is needed, and follow style_. That field also decides whether the render button
 * may be enabled, so SwitchStyle has to set it before anything that reads it.
 */
#include "main_text_group.h"

#include "colorcode/colored_snippet.h"
#include "colorcode/player_colors.h"
#include "colorcode/strip_codes.h"
#include "pageview/html_view.h"
#include "textbox/text_box.h"
#include "toolwindow/accessible_names.h"
#include "twips_layout.h"
#include "widgets/hidden_text_box.h"
#include "widgets/modal_dialogs.h"
#include "widgets/swatch.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTextCursor>
#include <string>

namespace tintomat {

MainTextGroup::MainTextGroup(ModalDialogs& dialogs, QWidget* form)
    : QGroupBox(form), dialogs_(dialogs)
{
    MakeGroup(this, "Frame1", QStringLiteral("Affichage de la couleur"), {120, 120, 5415, 4215});
    // A child of the form, so its coordinates are the form's: 6480 lies beyond the group's right
    // edge at 120 + 5415 = 5535.
    scratch_ = MakeControl<HiddenTextBox>(form, "TEMP", {6480, 3120, 150, 285});
    scratch_->SetText(QStringLiteral("TEMP"));

    text_ = MakeControl<MultiLineTextBox>(this, "Text1", {120, 240, 5175, 1575});
    text_->setToolTip(QStringLiteral("Text qui va être écrit dans l'éditeur"));
    // Set before the change signal is connected, so TextChanged does not run for this first text
    // and the buttons keep their initial enabled state.
    text_->SetText(QStringLiteral("|cFF00FF00Color|r|nlol\r\n"));
    renderButton_ =
        MakeButton(this, "Command1", QStringLiteral("&Afficher"), {120, 1920, 1695, 375},
                   QStringLiteral("Afficher le texte formaté sur la case blanche en dessous"));
    renderButton_->setDefault(true);
    // Shares the rectangle of the render button, so the two take turns in one place; only the
    // render button shows at first.
    cancelButton_ =
        MakeButton(this, "Command13", QStringLiteral("Annuler"), {120, 1920, 1695, 375});
    cancelButton_->hide();
    emptyButton_ = MakeButton(this, "Command3", QStringLiteral("&Vider"), {1920, 1920, 1095, 375},
                              QStringLiteral("Vider la case de texte de gauche"));
    selectButton_ =
        MakeButton(this, "Command11", QStringLiteral("&Selectionner"), {3120, 1920, 1215, 375});
    counter_ = MakeControl<QLabel>(this, "Label3", {4440, 1920, 495, 375});
    counter_->setFont(FontOf(12));
    counter_->setText(QStringLiteral("%"));
    view_ = MakeControl<HtmlView>(this, "IE", {120, 2400, 5175, 1695});
    view_->setToolTip(QStringLiteral("Texte qui va être affiché dans le jeu"));

    NameForScreenReaders(text_, QStringLiteral("Texte principal"));
    NameForScreenReaders(view_, QStringLiteral("Aperçu de la page"));
    NameForScreenReaders(emptyButton_, QStringLiteral("Vider le texte principal"));
    NameForScreenReaders(selectButton_, QStringLiteral("Selectionner le texte principal"));
    // Needs the caption set above, since the accessible name is made from it.
    NameCounter();

    connect(renderButton_, &QPushButton::clicked, this, [this] { preview_.PreviewRun(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { preview_.CancelClicked(); });
    connect(text_, &MultiLineTextBox::changed, this, &MainTextGroup::TextChanged);
    connect(text_, &MultiLineTextBox::gotFocus, this, &MainTextGroup::MakeRenderDefault);
    connect(emptyButton_, &QPushButton::clicked, this, &MainTextGroup::Empty);
    connect(selectButton_, &QPushButton::clicked, this, &MainTextGroup::SelectAll);

    AddCodeEntries();
    // Left to the end because the render command reaches the controls through this object, and all
    // of them must exist by then.
    preview_.StartUp();
}

void MainTextGroup::AddCodeEntries()
{
    auto* strip = new QAction(QStringLiteral("Retirer les codes de couleur"), this);
    strip->setObjectName(QStringLiteral("RetirerLesCodes"));
    connect(strip, &QAction::triggered, this, &MainTextGroup::StripCodes);
    text_->AddContextEntry(strip);

    auto* players = new QMenu(QStringLiteral("Couleur de joueur"), this);
    players->setObjectName(QStringLiteral("CouleurDeJoueur"));
    for (const PlayerColor& player : PlayerColors()) {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(player.color));
        // The name is read by its length, so it needs no terminating null.
        const QString name =
            QString::fromUtf8(player.name.data(), static_cast<qsizetype>(player.name.size()));
        QAction* entry =
            players->addAction(QIcon(swatch), QStringLiteral("%1 %2").arg(player.number).arg(name));
        // Copied for the handler, which runs long after the loop's reference has ended.
        const ColorValue color = player.color;
        connect(entry, &QAction::triggered, this, [this, color] { ColorWithPlayer(color); });
    }
    text_->AddContextEntry(players->menuAction());
}

// Which codes are taken out depends on the current style, so codes of the other style are not what
// is asked for here.
void MainTextGroup::StripCodes()
{
    const std::string stripped = StripColorCodes(text_->SelectionOrAll().toStdString(), style_);
    text_->ReplaceSelectionOrAll(QString::fromStdString(stripped));
}

void MainTextGroup::ColorWithPlayer(ColorValue color)
{
    // With nothing selected the main text stays untouched, and the color is passed on by signal
    // instead.
    if (!text_->textCursor().hasSelection()) {
        emit playerColorChosen(color);
        return;
    }
    // Its codes first taken out, so that the one color holds over all of it.
    const std::string plain = StripColorCodes(text_->SelectionOrAll().toStdString(), style_);
    text_->ReplaceSelectionOrAll(
        QString::fromStdString(BuildColoredSnippet(color, plain, style_, "FF")));
}

void MainTextGroup::SwitchStyle(CodeStyle style)
{
    style_ = style;
    // For the map editor this enables the button only until TextChanged finds the text empty; for
    // the forum it stays off, as TextChanged then leaves it alone.
    renderButton_->setEnabled(style == CodeStyle::MapEditor);
    text_->ClearText();
    // Also when the box was empty already: the render button follows the text.
    TextChanged();
    preview_.ClearPreview();
}

void MainTextGroup::AppendText(const QString& snippet)
{
    text_->AppendText(snippet);
}

void MainTextGroup::SelectBytes(std::size_t begin, std::size_t end)
{
    text_->SelectBytes(begin, end);
    // The request may come while another window is active, and focus alone would not bring the
    // keyboard here.
    window()->activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
}

void MainTextGroup::MakeRenderDefault()
{
    renderButton_->setDefault(true);
}

// Emptying and selecting make sense in both styles, so their buttons follow the text alone; the
// render button follows it only in map editor style.
void MainTextGroup::TextChanged()
{
    const bool filled = !text_->IsEmpty();
    if (style_ == CodeStyle::MapEditor) {
        renderButton_->setEnabled(filled);
    }
    emptyButton_->setEnabled(filled);
    selectButton_->setEnabled(filled);
}

void MainTextGroup::Empty()
{
    text_->ClearText();
    preview_.ClearPreview();
}

void MainTextGroup::SelectAll()
{
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}

void MainTextGroup::SetRenderButtonVisible(bool visible)
{
    renderButton_->setVisible(visible);
}

bool MainTextGroup::RenderButtonVisible() const
{
    // Asks whether the button itself was hidden. isVisible would also be false while the whole
    // window is not yet shown.
    return !renderButton_->isHidden();
}

void MainTextGroup::SetCancelButtonVisible(bool visible)
{
    cancelButton_->setVisible(visible);
}

QString MainTextGroup::CounterCaption() const
{
    return counter_->text();
}

// Caption and accessible name change together, so progress must be set through here and not on the
// label directly.
void MainTextGroup::SetCounterCaption(const QString& caption)
{
    counter_->setText(caption);
    NameCounter();
}

void MainTextGroup::NameCounter()
{
    // The value first, as it shows, so that a screen reader says it wherever it is heard.
    NameForScreenReaders(counter_,
                         counter_->text() + QStringLiteral(" — avancement de l'affichage"));
}

// The text is taken now, but its conversion to UTF-8 waits until the returned function is called.
// The units are counted first because the copy is then moved into that function, which owns it
// from there on.
TakenText MainTextGroup::TakeMainText() const
{
    LineDocument::Copy copy = text_->TakeText();
    const auto units = static_cast<std::size_t>(copy.Units());
    return {units, [copy = std::move(copy)] { return copy.Utf8(); }};
}

void MainTextGroup::SetScratchText(std::string text)
{
    scratch_->SetUtf8(std::move(text));
}

void MainTextGroup::Navigate(const QString& address)
{
    view_->Navigate(address);
}

void MainTextGroup::ProcessEvents()
{
    // User input is let through as well, so a click on the cancel button can arrive during a
    // render. Other handlers, such as typing or a style switch, can run inside this call too.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void MainTextGroup::ShowMessage(const QString& text, const QString& title)
{
    dialogs_.ShowMessage(window(), text, title);
}

} // namespace tintomat
