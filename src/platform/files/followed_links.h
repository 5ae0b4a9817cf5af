#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tintomat {

// Where a path leads once every symbolic link in its last part is followed, as editors follow
// it to replace the file at its end; the path itself when it is no link or names nothing yet.
// Nothing, with errno telling why, for a loop or a link that cannot be read. A step for which
// `stopAt` says so is where the path leads, link or not.
std::optional<QString> FollowLinks(const QString& path,
                                   const std::function<bool(const QString&)>& stopAt = {});

} // namespace tintomat
