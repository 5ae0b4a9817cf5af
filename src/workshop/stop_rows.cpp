/*
 * Draws a list of stops as rows of widgets and turns each act on a row into a signal carrying that
 * row's index, counted from 0. Show makes the rows anew only when the number of stops changes;
 * otherwise it refreshes the widgets already there. AddRow builds one row and wires its signals,
 * and IndexOf works out the index when a signal fires. Nothing here changes a stop: whoever
 * receives the signals does that and calls Show again.
 */
#include "stop_rows.h"

#include "widgets/swatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace tintomat {

StopRows::StopRows(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
}

// Finds the row by its address in rows_. A row that is no longer listed gives rows_.size(), one
// past the last index.
int StopRows::IndexOf(const QWidget* row) const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [row](const Row& made) { return made.row == row; });
    return static_cast<int>(found - rows_.begin());
}

void StopRows::Show(const std::vector<WorkshopStop>& stops, int chosen)
{
    if (rows_.size() != stops.size()) {
        // Rows made anew, each named for its place; the old ones out of the window at once,
        // deleted once the event that may come from one of them is over.
        for (const Row& made : rows_) {
            made.row->hide();
            // New rows reuse the same object names, so an old row left as a child would share its
            // names with a new one until its deletion.
            made.row->setParent(nullptr);
            made.row->deleteLater();
        }
        rows_.clear();
        while (rows_.size() < stops.size()) {
            AddRow();
        }
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& made = rows_[i];
        // A `chosen` that matches no index leaves every marker blank.
        made.marker->setText(static_cast<int>(i) == chosen ? QStringLiteral("▶") : QString());
        made.swatch->SetBackColor(stops[i].color);
        // setValue emits valueChanged when the value differs, which would go out as placeTyped as
        // if the user had typed it.
        const QSignalBlocker quiet(made.place);
        made.place->setValue(stops[i].place);
    }
}

void StopRows::AddRow()
{
    // Made without a parent: adding it to layout_ below gives it to this widget.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The chosen stop's row is marked, as its handle on the bar.
    auto* marker = new QLabel;
    // A fixed width, so that the row does not shift when its mark comes or goes.
    marker->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("▶")) + 2);
    auto* swatch = new Swatch;
    swatch->setFixedSize(28, 22);
    // Counted from 1 for names and labels, and read before the row joins rows_: the first row is
    // 1, while its signals carry 0.
    const int number = static_cast<int>(rows_.size()) + 1;
    swatch->setObjectName(QStringLiteral("AtelierCouleur%1").arg(number));
    swatch->setAccessibleName(QStringLiteral("Couleur %1 du dégradé").arg(number));
    swatch->SetPurpose(QStringLiteral("Choisir la couleur"));
    auto* place = new QSpinBox;
    place->setObjectName(QStringLiteral("AtelierPlace%1").arg(number));
    // The minimum is kSpread, -1, and a spin box shows its special text at its minimum: "répartie"
    // instead of "-1 %".
    place->setRange(WorkshopStop::kSpread, 100);
    place->setSpecialValueText(QStringLiteral("répartie"));
    place->setSuffix(QStringLiteral(" %"));
    place->setAccessibleName(QStringLiteral("Place de la couleur %1").arg(number));
    auto* up = new QPushButton(QStringLiteral("↑"));
    up->setObjectName(QStringLiteral("AtelierMonter%1").arg(number));
    up->setAccessibleName(QStringLiteral("Monter la couleur %1").arg(number));
    // Rows keep their place for as long as they live, so this is set once and Show need not touch
    // it.
    up->setEnabled(number > 1);
    auto* remove = new QPushButton(QStringLiteral("Retirer"));
    remove->setObjectName(QStringLiteral("AtelierRetirer%1").arg(number));
    remove->setAccessibleName(QStringLiteral("Retirer la couleur %1").arg(number));
    layout->addWidget(marker);
    layout->addWidget(swatch);
    layout->addWidget(place);
    layout->addWidget(up);
    layout->addWidget(remove);
    layout_->addWidget(row);
    rows_.push_back({row, marker, swatch, place});

    connect(swatch, &Swatch::clicked, this, [this, row] { emit colorAsked(IndexOf(row)); });
    connect(swatch, &Swatch::gotFocus, this, [this, row] { emit chosen(IndexOf(row)); });
    // Sent at each change, not when the typing ends: 45 typed into an emptied field sends 4, then
    // 45.
    connect(place, &QSpinBox::valueChanged, this,
            [this, row](int value) { emit placeTyped(IndexOf(row), value); });
    connect(remove, &QPushButton::clicked, this, [this, row] { emit removeAsked(IndexOf(row)); });
    connect(up, &QPushButton::clicked, this, [this, row] { emit upAsked(IndexOf(row)); });
}

} // namespace tintomat
