#pragma once

#include <QString>

namespace tintomat {

// The directory of the program's executable, without a closing separator (but for the root).
QString ProgramDirectory();

} // namespace tintomat
