/*
 * Defines the file code's logging category, with debug and info messages off by default.
 */
#include "files_log.h"

namespace tintomat {

Q_LOGGING_CATEGORY(filesLog, "tintomat.files", QtWarningMsg)

} // namespace tintomat
