#pragma once

#include <QSettings>
#include <QString>

namespace tintomat {

// The program's settings file (~/.config/tintomat/tintomat.conf), where the windows keep what
// they remember between runs.
inline QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("tintomat"), QStringLiteral("tintomat"));
}

} // namespace tintomat
