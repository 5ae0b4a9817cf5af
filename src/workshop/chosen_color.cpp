/*
 * Builds a row with a hex field, two buttons and a refusal label, and turns what is typed into a
 * color. A finished entry goes through Read, which either emits the color or shows the refusal;
 * the buttons only pass their clicks on as signals. Show carries a color the other way, from the
 * owner into the field.
 */
#include "chosen_color.h"

#include "colorcode/hex_text.h"
#include "toolwindow/accessible_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tintomat {

ChosenColor::ChosenColor(QObject* parent)
    : QObject(parent), hex_(new QLineEdit), refusal_(new QLabel), layout_(new QHBoxLayout)
{
    hex_->setObjectName(QStringLiteral("AtelierHex"));
    // Room for "#" and six digits.
    hex_->setMaxLength(7);
    hex_->setPlaceholderText(QStringLiteral("RRGGBB"));
    NameForScreenReaders(hex_, QStringLiteral("Couleur choisie en hexadécimal, RRGGBB"));
    // This signal comes on Enter or when the focus leaves, so a half-typed color is not refused at
    // each key.
    connect(hex_, &QLineEdit::editingFinished, this, &ChosenColor::Read);
    auto* pick = new QPushButton(QStringLiteral("Choisir…"));
    pick->setObjectName(QStringLiteral("AtelierChoisir"));
    pick->setAccessibleDescription(QStringLiteral("La couleur choisie, dans un nuancier"));
    pick->setToolTip(QStringLiteral("Un nuancier à côté de l'atelier : l'aperçu suit la couleur, "
                                    "Annuler la rend"));
    connect(pick, &QPushButton::clicked, this, &ChosenColor::pickAsked);
    refusal_->setObjectName(QStringLiteral("AtelierHexRefus"));
    refusal_->setWordWrap(true);
    // A widget hidden explicitly stays hidden when its window is shown, so the label waits for a
    // refused entry.
    refusal_->hide();
    // A gradient made before, pasted to be edited again.
    auto* takeBack = new QPushButton(QStringLiteral("Reprendre un dégradé"));
    takeBack->setObjectName(QStringLiteral("AtelierReprendre"));
    takeBack->setToolTip(QStringLiteral("Reprend le dégradé copié dans le presse-papiers : ses "
                                        "lettres et les couleurs qui le refont"));
    connect(takeBack, &QPushButton::clicked, this, &ChosenColor::takeBackAsked);
    layout_->addWidget(hex_);
    layout_->addWidget(pick);
    layout_->addWidget(takeBack);
    layout_->addWidget(refusal_, 1);
}

void ChosenColor::Show(ColorValue color)
{
    // Replacing the text while the user types would wipe out the entry. Setting it from here does
    // not emit editingFinished, so Read is not run by it.
    if (!hex_->hasFocus()) {
        hex_->setText(QString::fromStdString(ColorToRgbHex(color)));
    }
}

void ChosenColor::Read()
{
    QString digits = hex_->text().trimmed();
    if (digits.startsWith(u'#')) {
        digits.remove(0, 1);
    }
    // The length is checked before parsing, with blanks and "#" already gone: "#FF8000" leaves six
    // digits and is parsed, "#F80" leaves three and is refused.
    const std::optional<ColorValue> color =
        digits.size() == 6 ? RgbHexToColor(digits.toStdString()) : std::nullopt;
    if (!color) {
        refusal_->setText(QStringLiteral("« %1 » n'est pas une couleur : six chiffres "
                                         "hexadécimaux sont attendus, RRGGBB, avec ou sans « # ».")
                              .arg(hex_->text()));
        refusal_->show();
        return;
    }
    refusal_->hide();
    emit typed(*color);
}

} // namespace tintomat
