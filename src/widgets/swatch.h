#pragma once

#include "colorcode/color_value.h"

#include <QWidget>

namespace tintomat {

QColor ToQColor(ColorValue color);
ColorValue FromQColor(const QColor& color);

// A picture box showing one color as its solid background. It takes the keyboard focus, and
// Space on it acts as a click, so that colors can be picked without a mouse.
class Swatch : public QWidget
{
    Q_OBJECT
public:
    explicit Swatch(QWidget* parent = nullptr);

    ColorValue BackColor() const { return color_; }
    void SetBackColor(ColorValue color);

signals:
    void clicked();
    void gotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ColorValue color_ = 0xFFFFFF;
};

} // namespace tintomat
