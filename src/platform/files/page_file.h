#pragma once

#include "file_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace tintomat {

class PageFile;

// A page under way: its bytes go into a new file beside the page's name, which only
// PageFile::Commit puts in place. Dropped before that, the file is deleted: a render that gives
// way to a newer one leaves nothing behind. The first failure is kept for Commit to tell; bytes
// added after it are ignored.
class PageDraft
{
public:
    PageDraft(PageDraft&& other) noexcept;
    PageDraft& operator=(PageDraft&&) = delete;
    PageDraft(const PageDraft&) = delete;
    PageDraft& operator=(const PageDraft&) = delete;
    ~PageDraft();

    // A page under way for any name, a page written whole or not at all: nothing under the
    // name changes until Commit.
    static PageDraft Beside(const QString& target);

    void Append(QByteArrayView bytes);
    // The new file takes this owner, where the user may give it, and these permissions.
    void TakeOwnerAndMode(uid_t owner, gid_t group, mode_t mode);
    void TakeMode(mode_t mode);
    // The new file's name while it is under way; empty when there is none.
    const QByteArray& TemporaryName() const { return temporary_; }
    // Puts the page in place of whatever stood under the name; the identity of the file
    // written goes into `written` when given.
    std::optional<FileError> Commit(struct stat* written = nullptr);

private:
    friend class PageFile;
    PageDraft() = default;

    int fd_ = -1;
    QByteArray temporary_;
    QString target_;
    std::optional<FileError> error_;
};

// Whether a folder is one of the system's, where installed programs live (/usr, /opt, /bin,
// /sbin, /lib and all below them): no page goes there, even for the user allowed to write
// there. The path is taken as it stands; the caller resolves links.
bool IsSystemFolder(const QString& absolutePath);

// The preview page on disk, made safe for a folder that others may write to.
//
// The page goes beside the program when that folder is this user's own, not a system folder,
// writable, and holds, under the page's name, nothing or a regular file of this user's; anything
// else there (a link, another user's file, a folder) is left alone and the page goes into a private
// folder of the user's instead, the same one for the life of the object. Each page is written into
// a new file created exclusively beside its name and renamed over it once complete: a link planted
// meanwhile is replaced, never followed, and no partly written page ever stands under the name. At
// the end, only the file this object made is deleted, and the private folder with it.
class PageFile
{
public:
    PageFile(QString folder, QString name);
    ~PageFile();

    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Writes the page's bytes in place of the previous page.
    std::optional<FileError> Write(QByteArrayView bytes);
    // The same in steps: a new page, its bytes, then the page in place of the previous one.
    PageDraft StartPage();
    std::optional<FileError> Commit(PageDraft draft);
    // Where the last page was written; empty before the first.
    QString Path() const { return path_; }
    // Deletes the page this object wrote, if it still stands there, and the private folder.
    void Remove();

private:
    std::optional<FileError> ChooseFolder();

    QString folder_;
    QString name_;
    QString chosenFolder_;
    QString privateFolder_;
    QString path_;
    // The identity of the file last written, so that only it is ever deleted.
    std::optional<struct stat> written_;
};

} // namespace tintomat
