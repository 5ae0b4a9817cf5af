#pragma once

#include "colorcode/color_value.h"

#include <QAbstractButton>

namespace tintomat {

QColor ToQColor(ColorValue color);
ColorValue FromQColor(const QColor& color);

// A picture box showing one color as its solid background: a button to screen readers, which
// say its color. It takes the keyboard focus, shown by a frame that stands out on any color, and
// Space on it acts as a click, so that colors can be picked without a mouse; Enter stays the
// window's default button's.
class Swatch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Swatch(QWidget* parent = nullptr);

    ColorValue BackColor() const { return color_; }
    void SetBackColor(ColorValue color);
    // What the swatch is for, said after its color.
    void SetPurpose(const QString& purpose);

signals:
    void gotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void Describe();

    ColorValue color_ = 0xFFFFFF;
    QString purpose_;
};

} // namespace tintomat
