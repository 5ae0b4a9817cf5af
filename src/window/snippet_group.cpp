/*
 * Builds one of two input groups, for a single color or for a gradient, in one constructor driven
 * by a Design. The text, the percentage and the colors live in the controls themselves: Add and
 * Current read them afresh at each call. Add turns them into a snippet in the chosen style and
 * hands it out through snippetBuilt, so the group does not touch the main text itself. A swatch
 * and its color dialog share an index, and both must be given the same color.
 */
#include "snippet_group.h"

#include "colorcode/colored_snippet.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "percentage_box.h"
#include "textbox/text_box.h"
#include "toolwindow/accessible_names.h"
#include "twips_layout.h"
#include "widgets/swatch.h"

#include <QLabel>
#include <QPushButton>

namespace tintomat {

// This group spans 4440 to 5535 twips, its height being 1095, and the gradient group begins at
// 5640, 7 pixels lower. The captions of the two groups put their & before different letters (o, d,
// u, e), so their Alt shortcuts do not clash. The null swatch name is not read for this kind.
const SnippetGroup::Design SnippetGroup::kSingleColor = {
    Kind::SingleColor,
    "Frame2",
    QStringLiteral("Ajout d'un texte coloré au texte du haut"),
    4440,
    "Text2",
    {"Picture1", nullptr},
    "Label1",
    "Text3",
    "Command5",
    "Command6",
    "Command2",
    QStringLiteral("Aj&outer"),
    "Command4",
    QStringLiteral("Vi&der"),
};

const SnippetGroup::Design SnippetGroup::kGradient = {
    Kind::Gradient,
    "Frame3",
    QStringLiteral("Ajout d'un texte dégradé au texte du haut"),
    5640,
    "Text5",
    {"Picture2", "Picture3"},
    "Label2",
    "Text4",
    "Command8",
    "Command7",
    "Command9",
    QStringLiteral("Ajo&uter"),
    "Command10",
    QStringLiteral("Vid&er"),
};

namespace {

const QString kTextTooltip = QStringLiteral("Texte colorisé à ajouter au dessus");
const QString kSwatchTooltip = QStringLiteral("Couleur à donner au texte");
const QString kAddTooltip = QStringLiteral("Ajouter le texte à celui du haut");
const QString kEmptyTooltip = QStringLiteral("Vider le texte ci-dessus");

} // namespace

// startColors needs one color for each swatch, so two for a gradient; at() throws
// std::out_of_range on a shorter list. The controls have the group as their Qt parent, which
// deletes them, so the pointers kept here need no delete.
SnippetGroup::SnippetGroup(const Design& design, std::vector<ColorValue> startColors,
                           ModalDialogs& dialogs, QWidget* form)
    : QGroupBox(form), kind_(design.kind), dialogs_(dialogs)
{
    const bool gradient = kind_ == Kind::Gradient;
    MakeGroup(this, design.group, design.title, {120, design.top, 5415, 1095});
    text_ = MakeControl<TextBox>(this, design.text, {120, 240, 5175, 285});
    text_->SetText(QStringLiteral("Texte à coloriser"));
    text_->setToolTip(kTextTooltip);

    swatches_.push_back(MakeControl<Swatch>(this, design.swatches[0], {120, 600, 375, 375}));
    if (gradient) {
        label_ = MakeControl<QLabel>(this, design.label, {555, 660, 375, 255});
        label_->setFont(FontOf(8.25, true));
        label_->setText(QStringLiteral("=>"));
        swatches_.push_back(MakeControl<Swatch>(this, design.swatches[1], {840, 600, 375, 375}));
    } else {
        label_ = MakeControl<QLabel>(this, design.label, {540, 660, 1095, 255});
        label_->setText(QStringLiteral("Transparence :"));
    }
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    percent_ = MakeControl<TextBox>(this, design.percent, {1680, 600, 420, 375});
    // Three characters still let 999 through, which is why Add and Current pass the text through
    // ClampedPercentToAlphaHex instead of using it as typed.
    percent_->setMaxLength(3);
    percent_->setFont(FontOf(9.75));
    percent_->SetText(QStringLiteral("100"));
    // "+" lies above "_", which shows only below it.
    stepDown_ = MakeButton(this, design.stepDown, QStringLiteral("_"), {2085, 675, 375, 300});
    // Made after stepDown_ because Qt stacks a later sibling on top: the two overlap from 675 to
    // 795 twips, 8 pixels, and a click there must reach "+".
    stepUp_ = MakeButton(this, design.stepUp, QStringLiteral("+"), {2085, 600, 375, 195});
    addButton_ =
        MakeButton(this, design.add, design.addCaption, {2640, 600, 1455, 375}, kAddTooltip);
    emptyButton_ =
        MakeButton(this, design.empty, design.emptyCaption, {4200, 600, 1095, 375}, kEmptyTooltip);
    new PercentageBox(percent_, stepUp_, stepDown_);

    // Names told apart by the group they stand in.
    const QString of = gradient ? QStringLiteral("du dégradé") : QStringLiteral("de la couleur");
    NameForScreenReaders(text_, gradient ? QStringLiteral("Texte à mettre en dégradé")
                                         : QStringLiteral("Texte à mettre en couleur"));
    NameForScreenReaders(percent_, QStringLiteral("Opacité %1, en pour cent").arg(of));
    NameForScreenReaders(stepUp_, QStringLiteral("Augmenter l'opacité %1").arg(of));
    NameForScreenReaders(stepDown_, QStringLiteral("Diminuer l'opacité %1").arg(of));
    NameForScreenReaders(addButton_, gradient ? QStringLiteral("Ajouter le texte en dégradé")
                                              : QStringLiteral("Ajouter le texte en couleur"));
    NameForScreenReaders(emptyButton_, gradient ? QStringLiteral("Vider le texte du dégradé")
                                                : QStringLiteral("Vider le texte en couleur"));
    const QStringList swatchNames =
        gradient ? QStringList{QStringLiteral("Couleur de départ du dégradé"),
                               QStringLiteral("Couleur d'arrivée du dégradé")}
                 : QStringList{QStringLiteral("Couleur du texte")};

    // Sized before the loop, which fills both lists by the same index; PickColor relies on that
    // pairing.
    colorDialogs_.resize(swatches_.size());
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        swatches_[i]->setAccessibleName(swatchNames.at(static_cast<qsizetype>(i)));
        swatches_[i]->SetPurpose(kSwatchTooltip);
        swatches_[i]->SetBackColor(startColors.at(i));
        colorDialogs_[i].SetColor(startColors.at(i));
        connect(swatches_[i], &Swatch::clicked, this, [this, i] { PickColor(i); });
    }
    if (!gradient) {
        connect(swatches_[0], &Swatch::gotFocus, this, &SnippetGroup::renderShouldBeDefault);
    }
    // Connected after the starting text was set, so TextChanged does not run for it. Both buttons
    // begin enabled, as Qt makes them, which fits that non-empty text.
    connect(text_, &TextBox::changed, this, &SnippetGroup::TextChanged);
    connect(text_, &TextBox::gotFocus, addButton_, [this] { addButton_->setDefault(true); });
    connect(emptyButton_, &QPushButton::clicked, text_, [this] { text_->ReplaceText({}); });
    connect(addButton_, &QPushButton::clicked, this, &SnippetGroup::Add);
}

// Disabling the box leaves its number in place: Add still passes the alpha along in the forum
// style, and a return to the map-editor style finds the old percentage again.
void SnippetGroup::SetStyle(CodeStyle style)
{
    style_ = style;
    const bool enabled = style == CodeStyle::MapEditor;
    stepUp_->setEnabled(enabled);
    stepDown_->setEnabled(enabled);
    percent_->setEnabled(enabled);
}

// The dialog must follow the swatch: PickColor copies the dialog's color back onto it, so a dialog
// left behind could bring an old color back.
void SnippetGroup::SetColor(ColorValue color)
{
    colorDialogs_[0].SetColor(color);
    swatches_[0]->SetBackColor(color);
}

void SnippetGroup::TextChanged()
{
    const bool filled = !text_->Text().isEmpty();
    addButton_->setEnabled(filled);
    emptyButton_->setEnabled(filled);
}

void SnippetGroup::PickColor(std::size_t swatch)
{
    colorDialogs_[swatch].ShowColor(dialogs_, window());
    const ColorValue color = colorDialogs_[swatch].Color();
    // Only the color: the text box beside the swatch keeps the user's text.
    swatches_[swatch]->SetBackColor(color);
}

SnippetGroup::Snapshot SnippetGroup::Current() const
{
    Snapshot now{text_->Text(), {}, ClampedPercentToAlphaHex(percent_->Text().toStdString())};
    for (const Swatch* swatch : swatches_) {
        now.colors.push_back(swatch->BackColor());
    }
    return now;
}

// Has no check for an empty text, because TextChanged disables the button that leads here. The
// second swatch exists only for a gradient, so kind_ must be tested before swatches_[1] is read.
void SnippetGroup::Add()
{
    const std::string alpha = ClampedPercentToAlphaHex(percent_->Text().toStdString());
    const std::string text = text_->Text().toStdString();
    const std::string snippet =
        kind_ == Kind::SingleColor
            ? BuildColoredSnippet(swatches_[0]->BackColor(), text, style_, alpha)
            : BuildGradientText(swatches_[0]->BackColor(), swatches_[1]->BackColor(), text, style_,
                                alpha);
    emit snippetBuilt(QString::fromStdString(snippet));
}

} // namespace tintomat
