/*
 * Shows one non-modal color dialog, made at the first pick and used again, and passes on the
 * colors tried, then the one accepted or the starting one.
 */
#include "live_color_picker.h"

#include "widgets/swatch.h"

#include <QColorDialog>

namespace tintomat {

LiveColorPicker::LiveColorPicker(QWidget* window) : QObject(window), window_(window) {}

void LiveColorPicker::Pick(ColorValue from)
{
    if (dialog_ == nullptr) {
        dialog_ = new QColorDialog(window_);
        dialog_->setObjectName(QStringLiteral("AtelierNuancier"));
        dialog_->setOption(QColorDialog::DontUseNativeDialog);
        dialog_->setWindowTitle(QStringLiteral("Couleur du dégradé"));
        dialog_->setModal(false);
        connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
            // Pick sets the starting color before showing the dialog, and a hidden dialog must not
            // report that as a color tried.
            if (dialog_->isVisible()) {
                emit shown(FromQColor(color));
            }
        });
        connect(dialog_, &QColorDialog::accepted, this,
                [this] { emit taken(FromQColor(dialog_->currentColor())); });
        connect(dialog_, &QColorDialog::rejected, this, [this] { emit given(from_); });
    }
    // What a rejection gives back.
    from_ = from;
    dialog_->setCurrentColor(ToQColor(from));
    dialog_->move(window_->frameGeometry().right() + 8, window_->frameGeometry().top());
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace tintomat
