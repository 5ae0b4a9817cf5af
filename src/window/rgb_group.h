#pragma once

#include <QGroupBox>
#include <array>

class QSlider;

namespace tintomat {

class Swatch;
class TextBox;

// "Trouver une couleur par valeurs RGB": three sliders, each writing its value into its number
// box. The design places the group beyond the window's right edge, where it is never seen.
class RgbGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RgbGroup(QWidget* form);

private:
    std::array<TextBox*, 3> numbers_{};
    std::array<QSlider*, 3> sliders_{};
    Swatch* sample_;
};

} // namespace tintomat
