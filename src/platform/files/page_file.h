#pragma once

#include "file_error.h"
#include "output_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace tintomat {

// A page under way: the program's own kind of output file, which only PageFile::Commit puts in
// place. Dropped before that, the file is deleted: a render that gives way to a newer one leaves
// nothing behind.
using PageDraft = OutputFile;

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
