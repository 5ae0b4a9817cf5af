#include "page_file.h"

#include "files_log.h"
#include "write_all.h"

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

PageDraft::PageDraft(PageDraft&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), temporary_(std::exchange(other.temporary_, {})),
      target_(std::move(other.target_)), error_(std::move(other.error_))
{
}

PageDraft::~PageDraft()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
    }
}

void PageDraft::Append(QByteArrayView bytes)
{
    if (error_ || fd_ < 0) {
        return;
    }
    if (!WriteAll(fd_, std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())))) {
        const int failure = errno;
        qCDebug(filesLog) << "writing" << temporary_ << "failed:" << qt_error_string(failure);
        error_ = MakeFileError(QDir::toNativeSeparators(target_), failure);
    }
}

void PageDraft::TakeOwnerAndMode(uid_t owner, gid_t group, mode_t mode)
{
    if (fd_ >= 0) {
        // Only a privileged user may give a file away; anyone else keeps it as theirs. Done
        // first, as a change of owner clears the set-user bits.
        [[maybe_unused]] const int given = ::fchown(fd_, owner, group);
    }
    TakeMode(mode);
}

void PageDraft::TakeMode(mode_t mode)
{
    if (fd_ >= 0 && !error_ && ::fchmod(fd_, mode & 07777) != 0) {
        const int failure = errno;
        error_ = MakeFileError(QDir::toNativeSeparators(target_), failure);
    }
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

PageDraft PageDraft::Beside(const QString& target)
{
    PageDraft draft;
    draft.target_ = target;
    draft.temporary_ = Native(target + QStringLiteral(".XXXXXX"));
    // Created exclusively, so never a file that stood there before, nor the end of a link.
    draft.fd_ = ::mkostemp(draft.temporary_.data(), O_CLOEXEC);
    if (draft.fd_ < 0) {
        const int failure = errno;
        const QString folder = QFileInfo(target).path();
        draft.error_ = MakeFileError(QDir::toNativeSeparators(folder), failure);
        draft.temporary_.clear();
    }
    return draft;
}

std::optional<FileError> PageDraft::Commit(struct stat* written)
{
    if (error_) {
        return error_;
    }
    struct stat status
    {
    };
    bool ok = ::fstat(fd_, &status) == 0;
    int failure = ok ? 0 : errno;
    if (::close(std::exchange(fd_, -1)) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary_.constData(), Native(target_).constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        qCDebug(filesLog) << "the page could not be put in place of" << target_ << "from"
                          << temporary_ << ":" << qt_error_string(failure);
        return MakeFileError(QDir::toNativeSeparators(target_), failure);
    }
    // The file now stands under the page's name: the draft must not delete anything.
    temporary_.clear();
    if (written != nullptr) {
        *written = status;
    }
    return std::nullopt;
}

PageDraft PageFile::StartPage()
{
    if (auto error = ChooseFolder()) {
        PageDraft draft;
        draft.error_ = std::move(error);
        return draft;
    }
    return PageDraft::Beside(Join(chosenFolder_, name_));
}

std::optional<FileError> PageFile::Commit(PageDraft draft)
{
    struct stat status
    {
    };
    if (auto error = draft.Commit(&status)) {
        return error;
    }
    path_ = draft.target_;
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
