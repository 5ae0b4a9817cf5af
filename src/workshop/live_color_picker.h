#pragma once

#include "colorcode/color_value.h"

#include <QObject>

class QColorDialog;
class QWidget;

namespace tintomat {

// A color dialog beside the workshop, not over it, so that the preview follows the color as it
// is picked: what it shows meanwhile, then the color taken or the one it began with.
class LiveColorPicker : public QObject
{
    Q_OBJECT
public:
    explicit LiveColorPicker(QWidget* window);

    void Pick(ColorValue from);

signals:
    void shown(ColorValue color);
    void taken(ColorValue color);
    void given(ColorValue from);

private:
    QWidget* window_;
    QColorDialog* dialog_ = nullptr;
    ColorValue from_ = 0;
};

} // namespace tintomat
