#include "main_text_group.h"

#include "platform/hidden_text_box.h"
#include "platform/html_view.h"
#include "platform/line_ends.h"
#include "platform/modal_dialogs.h"
#include "platform/text_box.h"
#include "twips_layout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <string>

namespace tintomat {

MainTextGroup::MainTextGroup(ModalDialogs& dialogs, QWidget* form)
    : QGroupBox(form), dialogs_(dialogs)
{
    MakeGroup(this, "Frame1", QStringLiteral("Affichage de la couleur"), {120, 120, 5415, 4215});
    scratch_ = MakeControl<HiddenTextBox>(form, "TEMP", {6480, 3120, 150, 285});
    scratch_->SetText(QStringLiteral("TEMP"));

    text_ = MakeControl<MultiLineTextBox>(this, "Text1", {120, 240, 5175, 1575});
    text_->setToolTip(QStringLiteral("Text qui va être écrit dans l'éditeur"));
    text_->SetText(QStringLiteral("|cFF00FF00Color|r|nlol\r\n"));
    renderButton_ =
        MakeButton(this, "Command1", QStringLiteral("&Afficher"), {120, 1920, 1695, 375},
                   QStringLiteral("Afficher le texte formaté sur la case blanche en dessous"));
    renderButton_->setDefault(true);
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

    connect(renderButton_, &QPushButton::clicked, this, [this] { preview_.PreviewRun(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { preview_.CancelClicked(); });
    connect(text_, &MultiLineTextBox::changed, this, &MainTextGroup::TextChanged);
    connect(text_, &MultiLineTextBox::gotFocus, this, &MainTextGroup::MakeRenderDefault);
    connect(emptyButton_, &QPushButton::clicked, this, &MainTextGroup::Empty);
    connect(selectButton_, &QPushButton::clicked, this, &MainTextGroup::SelectAll);

    preview_.StartUp();
}

void MainTextGroup::SwitchStyle(CodeStyle style)
{
    style_ = style;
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

namespace {

// Where a byte offset of the text's UTF-8 falls in the text with each CR LF counted as one
// character, as the box's document holds it.
int TextPosition(const std::string& text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before(text.data(), offset);
    qsizetype position = QString::fromUtf8(before.data(), static_cast<qsizetype>(offset)).size();
    for (std::size_t at = before.find("\r\n"); at != std::string_view::npos;
         at = before.find("\r\n", at + 2)) {
        --position;
    }
    if (offset > 0 && offset < text.size() && text[offset - 1] == '\r' && text[offset] == '\n') {
        --position;
    }
    return static_cast<int>(position);
}

} // namespace

void MainTextGroup::SelectBytes(std::size_t begin, std::size_t end)
{
    const std::string text = text_->Utf8Text();
    QTextCursor cursor(text_->document());
    cursor.setPosition(text_->DocumentPosition(TextPosition(text, begin)));
    cursor.setPosition(text_->DocumentPosition(TextPosition(text, end)), QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    window()->activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
}

void MainTextGroup::MakeRenderDefault()
{
    renderButton_->setDefault(true);
}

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

void MainTextGroup::SetCounterCaption(const QString& caption)
{
    counter_->setText(caption);
}

TakenText MainTextGroup::TakeMainText() const
{
    DocumentText copy = text_->TakeText();
    const auto units = static_cast<std::size_t>(copy.text.size());
    return {units, [copy = std::move(copy)] { return Utf8WithCrLf(copy); }};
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
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void MainTextGroup::ShowMessage(const QString& text, const QString& title)
{
    dialogs_.ShowMessage(window(), text, title);
}

} // namespace tintomat
