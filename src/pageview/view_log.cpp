/*
 * Defines the view's logging category, with debug and info messages off by default.
 */
#include "view_log.h"

namespace tintomat {

Q_LOGGING_CATEGORY(viewLog, "tintomat.view", QtWarningMsg)

} // namespace tintomat
