#include "swatch.h"

#include "colorcode/color_names.h"

#include <QPainter>

namespace tintomat {

QColor ToQColor(ColorValue color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ColorValue FromQColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

Swatch::Swatch(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    Describe();
}

void Swatch::SetBackColor(ColorValue color)
{
    color_ = color;
    Describe();
    update();
}

void Swatch::SetPurpose(const QString& purpose)
{
    purpose_ = purpose;
    setToolTip(purpose);
    Describe();
}

void Swatch::Describe()
{
    const QString spoken = QString::fromStdString(SpokenColor(color_));
    setAccessibleDescription(purpose_.isEmpty() ? spoken
                                                : QStringLiteral("%1. %2").arg(spoken, purpose_));
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = ToQColor(color_);
    painter.fillRect(rect(), color);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        // The style's focus frame shows only after a key has moved the focus, and may vanish
        // on the swatch's own color: a frame of its own, dark on light colors, light on dark.
        const QColor frame = color.lightnessF() > 0.5 ? Qt::black : Qt::white;
        painter.setPen(QPen(frame, 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void Swatch::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    emit gotFocus();
}

} // namespace tintomat
