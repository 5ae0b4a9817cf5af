#pragma once

#include <QLoggingCategory>

namespace tintomat {

// "tintomat.render": each render of the preview, how it ended, and the page it wrote. Silent
// unless QT_LOGGING_RULES asks for it.
Q_DECLARE_LOGGING_CATEGORY(renderLog)

} // namespace tintomat
