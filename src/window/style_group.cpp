/*
 * Offers two radio buttons for the code style and announces a switch through styleChosen. The
 * buttons hold the state themselves, and Style reads it from the first one.
 */
#include "style_group.h"

#include "twips_layout.h"

#include <QRadioButton>

namespace tintomat {

StyleGroup::StyleGroup(QWidget* form) : QGroupBox(form)
{
    MakeGroup(this, "Frame4", QStringLiteral("Choix du type de code"), {120, 6840, 5415, 615});
    mapEditor_ = MakeControl<QRadioButton>(this, "Option1", {120, 240, 1935, 255});
    mapEditor_->setText(QStringLiteral("Editeur de carte ( |c |r )"));
    // Checked before the signals are connected, so styleChosen is not emitted for this first
    // choice.
    mapEditor_->setChecked(true);
    forum_ = MakeControl<QRadioButton>(this, "Option2", {2400, 240, 2655, 255});
    forum_->setText(QStringLiteral("Forums VB et PHPBB ( [color= ] )"));

    // A switch toggles both buttons, one off and one on; the test of checked lets a single
    // styleChosen out.
    connect(mapEditor_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            emit styleChosen(CodeStyle::MapEditor);
        }
    });
    connect(forum_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            emit styleChosen(CodeStyle::Forum);
        }
    });
}

CodeStyle StyleGroup::Style() const
{
    return mapEditor_->isChecked() ? CodeStyle::MapEditor : CodeStyle::Forum;
}

} // namespace tintomat
