#include "page_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether the page may go into this folder: the folder can be written to, and the page's name
// there is free or a regular file of this user's.
bool FolderUsable(const QString& folder, const QString& name)
{
    if (::access(Native(folder).constData(), W_OK | X_OK) != 0) {
        return false;
    }
    struct stat status
    {
    };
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

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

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
        return std::nullopt;
    }
    // mkdtemp makes the folder readable by this user only. The variable is read as it stands:
    // Qt's own reading turns a missing folder into an empty path, which would mean the root.
    QString tempFolder = qEnvironmentVariable("TMPDIR");
    if (tempFolder.isEmpty()) {
        tempFolder = QStringLiteral("/tmp");
    }
    QByteArray pattern = Native(Join(tempFolder, QStringLiteral("tintomat-XXXXXX")));
    if (::mkdtemp(pattern.data()) == nullptr) {
        return MakeFileError(QDir::toNativeSeparators(tempFolder), errno);
    }
    privateFolder_ = chosenFolder_ = QFile::decodeName(pattern);
    return std::nullopt;
}

std::optional<FileError> PageFile::Write(const QByteArray& bytes)
{
    if (auto error = ChooseFolder()) {
        return error;
    }
    const QString target = Join(chosenFolder_, name_);
    QByteArray temporary = Native(target + QStringLiteral(".XXXXXX"));
    // Created exclusively, so never a file that stood there before, nor the end of a link.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return MakeFileError(QDir::toNativeSeparators(chosenFolder_), errno);
    }
    struct stat status
    {
    };
    bool ok = WriteAll(fd, bytes) && ::fstat(fd, &status) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.constData(), Native(target).constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return MakeFileError(QDir::toNativeSeparators(target), failure);
    }
    path_ = target;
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
