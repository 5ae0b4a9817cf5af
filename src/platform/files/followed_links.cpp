/*
 * Follows a path's links one at a time, lstat telling what each step is and readlink where it
 * leads, until a step is no link, names nothing or is one stopAt accepts.
 */
#include "followed_links.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace tintomat {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

// Where a symbolic link points, as a path from where the link stands.
std::optional<QString> LinkEnd(const QString& link)
{
    char end[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), end, sizeof end);
    if (length < 0) {
        return std::nullopt;
    }
    // readlink cuts a longer path short without an error, so a full buffer is taken as too long.
    if (static_cast<std::size_t>(length) == sizeof end) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    const QString named = QFile::decodeName(QByteArray(end, length));
    // A relative end counts from the link's own folder: "/maps/a" pointing to "b" gives "/maps/b".
    return named.startsWith(u'/') ? named : QFileInfo(link).path() + u'/' + named;
}

} // namespace

std::optional<QString> FollowLinks(const QString& path,
                                   const std::function<bool(const QString&)>& stopAt)
{
    QString target = path;
    for (int links = 0;; ++links) {
        // Asked before lstat, so that a name which is itself a link can be kept unfollowed.
        if (stopAt && stopAt(target)) {
            return target;
        }
        struct stat status
        {
        };
        if (::lstat(QFile::encodeName(target).constData(), &status) != 0) {
            if (errno == ENOENT) {
                return target;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return target;
        }
        // Forty links are followed and a forty-first fails, which also ends a loop of links.
        if (links == kMostLinks) {
            errno = ELOOP;
            return std::nullopt;
        }
        const std::optional<QString> end = LinkEnd(target);
        if (!end) {
            return std::nullopt;
        }
        target = *end;
    }
}

} // namespace tintomat
