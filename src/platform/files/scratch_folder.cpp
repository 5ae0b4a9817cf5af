/*
 * Makes a folder with mkdtemp, hands out paths in it and deletes both when the owner goes. Make
 * holds the stop signals while the folder is created and registered; Claim then records each path
 * twice, once for the destructor and once for the signal handler, and CopyInto fills a claimed
 * path.
 */
#include "scratch_folder.h"

#include "write_all.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tintomat {

ScratchFolder::ScratchFolder(QString folder)
    : folder_(std::move(folder)), folderRemoved_(std::make_unique<RemovedOnSignal>(
                                      QFile::encodeName(folder_), RemovedOnSignal::Kind::Folder))
{
}

std::optional<QString> MakePrivateFolder(FileError& error)
{
    // mkdtemp makes the folder readable by this user only. The variable is read as it stands:
    // Qt's own reading turns a missing folder into an empty path, which would mean the root.
    QString temporary = qEnvironmentVariable("TMPDIR");
    if (temporary.isEmpty()) {
        temporary = QStringLiteral("/tmp");
    }
    QByteArray pattern =
        QFile::encodeName(temporary + (temporary.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                          QStringLiteral("tintomat-XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = MakeFileError(QDir::toNativeSeparators(temporary), errno);
        return std::nullopt;
    }
    // mkdtemp has written the real name over the six X's in the buffer, so the pattern is now the
    // path.
    return QFile::decodeName(pattern);
}

std::optional<ScratchFolder> ScratchFolder::Make(FileError& error)
{
    // Held until the returned object has registered the folder: a signal between the two would
    // leave it behind.
    const StopSignalsHeld held;
    std::optional<QString> folder = MakePrivateFolder(error);
    if (!folder) {
        return std::nullopt;
    }
    return ScratchFolder(std::move(*folder));
}

// The emptied path tells the other object's destructor that it no longer owns the folder.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept
    : folder_(std::exchange(other.folder_, {})), folderRemoved_(std::move(other.folderRemoved_)),
      claimed_(std::move(other.claimed_)), claimedRemoved_(std::move(other.claimedRemoved_))
{
}

ScratchFolder::~ScratchFolder()
{
    if (folder_.isEmpty()) {
        return;
    }
    // The files go first, since rmdir refuses a folder that isn't empty. The signal registrations
    // are members, released only after this body.
    for (const QByteArray& name : claimed_) {
        ::unlink(name.constData());
    }
    ::rmdir(QFile::encodeName(folder_).constData());
}

QString ScratchFolder::Claim(const QString& name)
{
    const QString path = folder_ + u'/' + name;
    // Recorded before the file exists; unlinking a name never created just fails.
    claimed_.push_back(QFile::encodeName(path));
    claimedRemoved_.push_back(std::make_unique<RemovedOnSignal>(claimed_.back()));
    return path;
}

std::optional<QString> ScratchFolder::CopyInto(const QString& name, const QString& source,
                                               FileError& error)
{
    const QString path = Claim(name);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = MakeFileError(QDir::toNativeSeparators(source), errno);
        return std::nullopt;
    }
    // O_EXCL makes a name already present in the folder a failure, not an overwrite.
    const int out = ::open(QFile::encodeName(path).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool copied = out >= 0 && CopyAll(in, out);
    // Kept before the closes below, which may change errno.
    const int failure = errno;
    ::close(in);
    // A late write error can surface at close; it counts only when the copy itself went well, so
    // the first failure is the one told.
    if (out >= 0 && ::close(out) != 0 && copied) {
        error = MakeFileError(QDir::toNativeSeparators(folder_), errno);
        return std::nullopt;
    }
    if (!copied) {
        error = MakeFileError(QDir::toNativeSeparators(folder_), failure);
        return std::nullopt;
    }
    return path;
}

} // namespace tintomat
