#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <memory>

namespace tintomat {

// A control's own context menu, the window's entries behind a separator, shown at `at` until
// the user is done with it.
inline void ShowWithEntries(std::unique_ptr<QMenu> menu, const QList<QAction*>& entries, QPoint at)
{
    if (!entries.isEmpty()) {
        menu->addSeparator();
        menu->addActions(entries);
    }
    menu->exec(at);
}

} // namespace tintomat
