#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QGroupBox;
class QPushButton;

namespace tintomat {

// The window's design places controls in twips, 15 to a pixel at 96 dots per inch; Qt scales
// pixels on dense screens.
constexpr int Px(int twips)
{
    return twips / 15;
}

struct Twips
{
    int left;
    int top;
    int width;
    int height;
};

void Place(QWidget* widget, Twips place);

// A new child control under the object name the window's design gives it.
template <typename Widget> Widget* MakeControl(QWidget* parent, const char* name, Twips place)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    Place(widget, place);
    return widget;
}

QGroupBox* MakeGroup(QGroupBox* group, const char* name, const QString& title, Twips place);

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, Twips place,
                        const QString& tooltip = {});

// The window's typeface, a narrow sans-serif like the one of its design.
QFont FontOf(double points, bool bold = false);

} // namespace tintomat
