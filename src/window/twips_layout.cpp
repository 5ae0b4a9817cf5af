/*
 * Turns the design's twips into pixel geometry and sets up groups, buttons and fonts with it.
 * MakeGroup dresses a group that already exists, while MakeButton creates its button.
 */
#include "twips_layout.h"

#include <QGroupBox>
#include <QPushButton>

namespace tintomat {

// Each value is divided by 15 and cut to a whole pixel: 555 gives 37, 100 gives 6.
void Place(QWidget* widget, Twips place)
{
    widget->setGeometry(Px(place.left), Px(place.top), Px(place.width), Px(place.height));
}

QGroupBox* MakeGroup(QGroupBox* group, const char* name, const QString& title, Twips place)
{
    group->setObjectName(QString::fromLatin1(name));
    group->setTitle(title);
    Place(group, place);
    return group;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, Twips place,
                        const QString& tooltip)
{
    auto* button = MakeControl<QPushButton>(parent, name, place);
    button->setText(caption);
    button->setToolTip(tooltip);
    return button;
}

QFont FontOf(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace tintomat
