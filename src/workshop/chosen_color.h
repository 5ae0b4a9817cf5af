#pragma once

#include "colorcode/color_value.h"

#include <QObject>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace tintomat {

// The chosen stop's color: typed in hex, with or without "#", refused in French otherwise;
// picked in a color dialog; and the button that takes a gradient back from the clipboard.
class ChosenColor : public QObject
{
    Q_OBJECT
public:
    explicit ChosenColor(QObject* parent);

    QHBoxLayout* Layout() const { return layout_; }
    // Shown unless it is being typed.
    void Show(ColorValue color);

signals:
    void typed(ColorValue color);
    void pickAsked();
    void takeBackAsked();

private:
    void Read();

    QLineEdit* hex_;
    QLabel* refusal_;
    QHBoxLayout* layout_;
};

} // namespace tintomat
