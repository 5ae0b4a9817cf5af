/*
 * Defines the workshop's logging category, whose debug and info messages are off by default.
 */
#include "workshop_log.h"

namespace tintomat {

Q_LOGGING_CATEGORY(workshopLog, "tintomat.workshop", QtWarningMsg)

} // namespace tintomat
