/*
 * Asks Qt for the executable's folder, which needs a QCoreApplication to exist first.
 */
#include "program_directory.h"

#include <QCoreApplication>

namespace tintomat {

QString ProgramDirectory()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace tintomat
