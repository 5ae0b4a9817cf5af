#pragma once

#include <QLoggingCategory>

namespace tintomat {

// "tintomat.files": which page file is written where, and why a write failed. Silent unless
// QT_LOGGING_RULES asks for it ("tintomat.*.debug=true").
Q_DECLARE_LOGGING_CATEGORY(filesLog)

} // namespace tintomat
