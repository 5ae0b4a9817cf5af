#pragma once

#include <QLoggingCategory>

namespace tintomat {

// "tintomat.workshop": each time the workshop makes its gradient again. Silent unless
// QT_LOGGING_RULES asks for it.
Q_DECLARE_LOGGING_CATEGORY(workshopLog)

} // namespace tintomat
