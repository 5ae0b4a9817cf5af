/*
 * Runs the program's modal dialogs on Qt's own widgets and turns their answers into optionals: a
 * value when the user settled on something, nothing when they backed out. Each call builds its
 * dialog and blocks until the user is done. The color dialog component sits on top: it holds a
 * current color and passes it through whichever ModalDialogs it is given.
 */
#include "modal_dialogs.h"

#include "colorcode/player_colors.h"
#include "swatch.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tintomat {

std::optional<ColorValue> QtModalDialogs::ChooseColor(QWidget* parent, ColorValue current)
{
    // The first player colors stand among the dialog's own, ready to pick.
    const auto players = PlayerColors();
    // Custom colors are shared by all QColorDialogs in the process, so each call writes the player
    // colors over whatever those slots held. The shorter of the two lists ends the loop.
    for (int i = 0; i < QColorDialog::customCount() && i < static_cast<int>(players.size()); ++i) {
        QColorDialog::setCustomColor(i, ToQColor(players[static_cast<std::size_t>(i)].color));
    }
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
    // An empty title would show the program's name in its place: a blank shows nothing.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    // Left to guess, Qt would render text that looks like HTML as rich text.
    box.setTextFormat(Qt::PlainText);
    // The window's texts end their lines with CR LF; a label breaks a line at LF alone.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<QString> QtModalDialogs::ChooseFile(QWidget* parent, bool save, const QString& title,
                                                  const QString& filter)
{
    const QString path = save ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                              : QFileDialog::getOpenFileName(parent, title, QString(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> QtModalDialogs::ChooseFolder(QWidget* parent, const QString& title)
{
    const QString path = QFileDialog::getExistingDirectory(parent, title);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

std::optional<bool> QtModalDialogs::AskToSave(QWidget* parent, const QString& text,
                                              const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    // Escape or the title bar's close button counts as Cancel and ends in the default case.
    // Callers must test the optional itself first: a held false means drop the changes, not go
    // back.
    switch (box.exec()) {
    case QMessageBox::Save:
        return true;
    case QMessageBox::Discard:
        return false;
    default:
        return std::nullopt;
    }
}

void ColorDialogComponent::ShowColor(ModalDialogs& dialogs, QWidget* parent)
{
    if (const auto chosen = dialogs.ChooseColor(parent, color_)) {
        color_ = *chosen;
    }
}

} // namespace tintomat
