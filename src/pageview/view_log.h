#pragma once

#include <QLoggingCategory>

namespace tintomat {

// "tintomat.view": how the view reads each page (its own markup, Qt's reader whole, or in
// pieces). Silent unless QT_LOGGING_RULES asks for it.
Q_DECLARE_LOGGING_CATEGORY(viewLog)

} // namespace tintomat
