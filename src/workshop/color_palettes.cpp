/*
 * Fills two sets of color swatches, and a click on one emits its color as picked. The recent row
 * is redrawn from the stored list at construction and after each Remember, while the player grid
 * is filled once. A click does not reorder the recent colors by itself; that takes a call to
 * Remember.
 */
#include "color_palettes.h"

#include "colorcode/player_colors.h"
#include "recent_colors.h"
#include "widgets/swatch.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace tintomat {

ColorPalettes::ColorPalettes(QObject* parent)
    : QObject(parent), recent_(new QHBoxLayout), players_(new QGridLayout)
{
    // The full number of swatches is made up front, and ShowRecent hides those without a color, so
    // no connection has to be remade when the list grows.
    for (std::size_t i = 0; i < kRecentColors; ++i) {
        auto* swatch = new Swatch;
        swatch->setFixedSize(18, 18);
        swatch->setObjectName(QStringLiteral("AtelierRecente%1").arg(static_cast<int>(i) + 1));
        recent_->addWidget(swatch);
        recentSwatches_.push_back(swatch);
        // The color is read from the swatch at the click, since a later ShowRecent may have given
        // it another one.
        connect(swatch, &Swatch::clicked, this,
                [this, swatch] { emit picked(swatch->BackColor()); });
    }
    recent_->addStretch();
    ShowRecent();

    players_->setSpacing(2);
    int cell = 0;
    for (const PlayerColor& player : PlayerColors()) {
        auto* swatch = new Swatch;
        swatch->setFixedSize(18, 18);
        swatch->SetBackColor(player.color);
        const QString name =
            QString::fromUtf8(player.name.data(), static_cast<qsizetype>(player.name.size()));
        swatch->setObjectName(QStringLiteral("AtelierJoueur%1").arg(player.number));
        swatch->setAccessibleName(
            QStringLiteral("Couleur du joueur %1, %2, pour la couleur choisie")
                .arg(player.number)
                .arg(name));
        swatch->SetPurpose(name);
        // Twelve swatches to a row: cell 11 ends row 0, and cell 12 starts row 1 at column 0.
        players_->addWidget(swatch, cell / 12, cell % 12);
        ++cell;
        const ColorValue color = player.color;
        connect(swatch, &Swatch::clicked, this, [this, color] { emit picked(color); });
    }
}

void ColorPalettes::Remember(ColorValue color)
{
    // Store first, then redraw, as ShowRecent reads the stored list anew.
    RememberRecentColor(color);
    ShowRecent();
}

void ColorPalettes::ShowRecent()
{
    const std::vector<ColorValue> recent = RecentColors();
    for (std::size_t i = 0; i < recentSwatches_.size(); ++i) {
        Swatch* swatch = recentSwatches_[i];
        // With three stored colors, swatches 0 to 2 show and the rest hide; the same bound keeps
        // the index below inside the list.
        swatch->setVisible(i < recent.size());
        if (i < recent.size()) {
            swatch->SetBackColor(recent[i]);
            swatch->setAccessibleName(
                QStringLiteral("Ajouter la couleur récente %1").arg(static_cast<int>(i) + 1));
        }
    }
}

} // namespace tintomat
