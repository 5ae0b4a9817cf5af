#include "page_file.h"

#include "files_log.h"
#include "scratch_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tintomat {

namespace {

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether the page may go into this folder: the folder is this user's own and no system
// folder, it can be written to, and the page's name there is free or a regular file of this
// user's.
bool FolderUsable(const QString& folder, const QString& name)
{
    struct stat status
    {
    };
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || IsSystemFolder(real) || ::stat(Native(real).constData(), &status) != 0 ||
        status.st_uid != ::geteuid() || ::access(Native(folder).constData(), W_OK | X_OK) != 0) {
        return false;
    }
    if (::lstat(Native(Join(folder, name)).constData(), &status) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// A file number can be used again as soon as its file is gone: the size and the time of the last
// write tell a newer file apart.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
           a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

bool IsSystemFolder(const QString& absolutePath)
{
    static constexpr const char* kSystemFolders[] = {"/usr", "/opt", "/bin", "/sbin", "/lib"};
    for (const char* system : kSystemFolders) {
        const QLatin1String prefix(system);
        if (absolutePath == prefix ||
            (absolutePath.startsWith(prefix) && absolutePath.at(prefix.size()) == u'/')) {
            return true;
        }
    }
    return false;
}

PageFile::PageFile(QString folder, QString name)
    : folder_(std::move(folder)), name_(std::move(name))
{
}

PageFile::~PageFile()
{
    Remove();
}

std::optional<FileError> PageFile::ChooseFolder()
{
    if (!chosenFolder_.isEmpty()) {
        return std::nullopt;
    }
    if (FolderUsable(folder_, name_)) {
        chosenFolder_ = folder_;
        qCDebug(filesLog) << "the page goes beside the program, in" << folder_;
        return std::nullopt;
    }
    FileError error;
    const std::optional<QString> made = MakePrivateFolder(error);
    if (!made) {
        return error;
    }
    privateFolder_ = chosenFolder_ = *made;
    qCDebug(filesLog) << folder_ << "is not the user's own to write the page in; it goes into"
                      << privateFolder_;
    return std::nullopt;
}

std::optional<FileError> PageFile::Write(QByteArrayView bytes)
{
    PageDraft draft = StartPage();
    draft.Append(bytes);
    return Commit(std::move(draft));
}

PageDraft PageFile::StartPage()
{
    if (auto error = ChooseFolder()) {
        return OutputFile::Refused(std::move(*error));
    }
    return OutputFile(Join(chosenFolder_, name_), {.privateFile = true});
}

std::optional<FileError> PageFile::Commit(PageDraft draft)
{
    struct stat status
    {
    };
    if (auto error = draft.Finish(&status)) {
        return error;
    }
    path_ = draft.Target();
    written_ = status;
    return std::nullopt;
}

void PageFile::Remove()
{
    if (written_) {
        const QByteArray target = Native(path_);
        struct stat status
        {
        };
        if (::lstat(target.constData(), &status) == 0 && SameFile(status, *written_)) {
            ::unlink(target.constData());
        }
        written_.reset();
    }
    if (!privateFolder_.isEmpty()) {
        // Fails, and keeps the folder, if anything else was put there.
        ::rmdir(Native(privateFolder_).constData());
        privateFolder_.clear();
        chosenFolder_.clear();
    }
}

} // namespace tintomat
