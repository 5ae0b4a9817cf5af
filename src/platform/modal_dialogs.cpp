/*
 * Shows Qt's colour and message dialogs modally: each runs an event loop of its own, so a call
 * returns only once the dialog is closed. The colour component keeps its value between calls and
 * offers it as the next starting point.
 */
#include "modal_dialogs.h"

#include "swatch.h"

#include <QColorDialog>
#include <QMessageBox>

namespace tintomat {

std::optional<ColorValue> QtModalDialogs::ChooseColor(QWidget* parent, ColorValue current)
{
    QColorDialog dialog(ToQColor(current), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FromQColor(dialog.selectedColor());
}

void QtModalDialogs::ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    // Otherwise Qt would guess the format, and text that looks like markup would be rendered.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void ColorDialogComponent::ShowColor(ModalDialogs& dialogs, QWidget* parent)
{
    if (const auto chosen = dialogs.ChooseColor(parent, color_)) {
        color_ = *chosen;
    }
}

} // namespace tintomat
