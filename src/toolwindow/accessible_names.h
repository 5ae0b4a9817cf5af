#pragma once

#include <QString>
#include <QWidget>

namespace tintomat {

// The name a screen reader gives a control, distinct in the window, and what the control is for:
// its tooltip, when it has one.
inline void NameForScreenReaders(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    if (!control->toolTip().isEmpty()) {
        control->setAccessibleDescription(control->toolTip());
    }
}

} // namespace tintomat
