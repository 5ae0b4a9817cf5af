/*
 * Paints the icon in code on a 32 by 32 grid, scaled to the size asked for, and gathers several
 * sizes into one QIcon.
 */
#include "window_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tintomat {

QImage DrawIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in grid units: at size 256 one unit is 8 pixels, at 16 half a
    // pixel.
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.fillPath(tile, QColor(0x20, 0x24, 0x30));

    QLinearGradient bar(4, 0, 28, 0);
    bar.setColorAt(0.0, QColor(0x00, 0xFF, 0xFF));
    bar.setColorAt(1.0, QColor(0xC0, 0x00, 0x00));
    painter.fillRect(QRectF(4, 23, 24, 4), bar);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0xFF, 0x00));
    painter.drawRect(QRectF(7, 5, 18, 4));
    painter.drawRect(QRectF(14, 5, 4, 16));
    return image;
}

// QPixmap needs a running QGuiApplication, so call this after it is made.
QIcon MakeWindowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 256}) {
        icon.addPixmap(QPixmap::fromImage(DrawIconImage(size)));
    }
    return icon;
}

} // namespace tintomat
