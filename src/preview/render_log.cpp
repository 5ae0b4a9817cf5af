/*
 * Defines the logging category, with levels below warning off by default.
 */
#include "render_log.h"

namespace tintomat {

Q_LOGGING_CATEGORY(renderLog, "tintomat.render", QtWarningMsg)

} // namespace tintomat
