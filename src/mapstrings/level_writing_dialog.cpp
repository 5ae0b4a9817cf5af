/*
 * Builds a checkable list with one row per level text, and tells the caller which rows were left
 * checked. The constructor turns each write into a heading, a reason where it is not to be
 * written, and the text made, while gathering the numbers typed by hand for the note below. Rows
 * are added in the order of the writes and never reordered here, so Chosen can return plain row
 * numbers as places in the caller's list.
 */
#include "level_writing_dialog.h"

#include "toolwindow/accessible_names.h"
#include "wording/french_count.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

namespace tintomat {

LevelWritingDialog::LevelWritingDialog(const std::string& object,
                                       const std::vector<LevelWrite>& writes, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EcrireLesNiveaux"));
    setWindowTitle(QStringLiteral("Écrire les niveaux de %1").arg(QString::fromStdString(object)));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("EcrireLesNiveauxListe"));
    list_->setWordWrap(true);
    NameForScreenReaders(list_, QStringLiteral("Niveaux faits sur le niveau 1"));
    // A set, so that a number found in several levels is counted and listed once. The order is
    // that of strings: "10" comes before "5".
    std::set<std::string> handNumbers;
    for (const LevelWrite& write : writes) {
        handNumbers.insert(write.handNumbers.begin(), write.handNumbers.end());
        QString heading =
            QStringLiteral("Niveau %1, %2")
                .arg(write.level)
                .arg(write.ubertip ? QStringLiteral("Ubertip") : QStringLiteral("Tip"));
        QString why;
        // The tests build on each other: the number and text of current may be read only once it
        // is known to be there.
        if (!write.current) {
            why = QStringLiteral(" — la carte n'a pas de texte pour ce niveau");
        } else if (!write.current->number) {
            why = QStringLiteral(" — texte dans les données d'objets, non écrit ici");
        } else if (write.current->text == write.made) {
            why = QStringLiteral(" — déjà ainsi");
        } else {
            heading += QStringLiteral(" (chaîne %1)").arg(*write.current->number);
        }
        auto* item = new QListWidgetItem(
            heading + why + QStringLiteral(" : ") + QString::fromStdString(write.made), list_);
        // The caller reads the string number of a chosen write without testing for it, so only
        // writable rows may get a check box.
        if (write.Writable()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        } else {
            // Without ItemIsEnabled the row is greyed, and it has no check state, so Chosen passes
            // it over.
            item->setFlags(Qt::ItemIsSelectable);
        }
    }
    QString numbers;
    for (const std::string& number : handNumbers) {
        numbers +=
            (numbers.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromStdString(number);
    }
    auto* note = new QLabel(
        handNumbers.empty()
            ? QStringLiteral("Les niveaux des <ID,CLÉ> suivent chaque niveau.")
            : QStringLiteral("Les niveaux des <ID,CLÉ> suivent chaque niveau ; %1 : %2.")
                  .arg(QString::fromUtf8(AgreeingWith(handNumbers.size(),
                                                      "nombre tapé à la main, laissé tel quel",
                                                      "nombres tapés à la main, laissés tels "
                                                      "quels")
                                             .data()),
                       numbers));
    note->setObjectName(QStringLiteral("EcrireLesNiveauxNote"));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Écrire"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(560, 320);
}

std::vector<std::size_t> LevelWritingDialog::Chosen() const
{
    // Row i stands for writes[i], greyed rows included: with rows 0 and 2 checked and row 1
    // greyed, the result is 0 and 2.
    std::vector<std::size_t> chosen;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked &&
            (list_->item(i)->flags() & Qt::ItemIsUserCheckable)) {
            chosen.push_back(static_cast<std::size_t>(i));
        }
    }
    return chosen;
}

} // namespace tintomat
