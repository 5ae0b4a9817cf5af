#pragma once

#include "colorcode/color_value.h"

#include <QObject>
#include <vector>

class QGridLayout;
class QHBoxLayout;

namespace tintomat {

class Swatch;

// The workshop's two palettes, each color given to the chosen stop with a click: the colors
// picked last, kept between runs, and the 24 players'.
class ColorPalettes : public QObject
{
    Q_OBJECT
public:
    explicit ColorPalettes(QObject* parent);

    QHBoxLayout* Recent() const { return recent_; }
    QGridLayout* Players() const { return players_; }
    // A color picked: the first of the recent ones from now on.
    void Remember(ColorValue color);

signals:
    void picked(ColorValue color);

private:
    void ShowRecent();

    QHBoxLayout* recent_;
    QGridLayout* players_;
    std::vector<Swatch*> recentSwatches_;
};

} // namespace tintomat
