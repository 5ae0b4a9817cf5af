#pragma once

#include "file_error.h"
#include "file_lock.h"
#include "removed_on_signal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace tintomat {

// The one way this program replaces a file whole: every file it writes goes through here.
//
// A user's file (a map, a PO file, what "-o" names) is written as any Unix tool writes it. A
// regular file, or a new one, is written into a new file beside its name and put in its place
// once whole and flushed to the disk, keeping the permissions (and the owner, where the user
// may) of the file it replaces; a new file takes 0666 less the user's mask. A symbolic link is
// written through: the new file goes beside the link's end. Anything else (a device, a pipe, a
// terminal, /dev/stdout) is written into as it stands and never replaced. A folder is refused.
// While the new file is under way, a signal that ends the program deletes it first.
//
// The program's own file in a folder it chose (the preview page, `privateFile`) keeps a
// stricter rule: the name itself is replaced and never followed, the new file created
// exclusively for this user alone.
//
// Dropped before Finish, the new file is deleted and nothing under the name changes. The first
// failure is kept for Finish to tell; bytes added after it are ignored.
class OutputFile
{
public:
    struct Options
    {
        bool privateFile = false;
        // NAME.bak keeps the bytes replaced: a hard link to them or a copy, never a link to the
        // name (the previous backup replaced).
        bool backup = false;
        // A FileLock on the file, taken now and held until Finish; or one the caller already
        // holds, from before it read the file.
        bool lock = false;
        const FileLock* heldLock = nullptr;
        // A file the user may not write is refused as such rather than replaced.
        bool refuseReadOnly = false;
    };

    explicit OutputFile(const QString& path);
    OutputFile(const QString& path, const Options& options);
    // An output that only tells this failure.
    static OutputFile Refused(FileError error);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    void Append(QByteArrayView bytes);
    // The bytes of another file, as they stand, added.
    void AppendCopyOf(const QString& source);
    // The file complete: in place, or every byte written into it. The first failure. The
    // identity of the file put in place goes into `written` when given.
    std::optional<FileError> Finish(struct stat* written = nullptr);
    // The name of the file under way beside the target; empty when written into directly.
    QByteArray TemporaryName() const { return temporary_; }
    // Where the file goes: the name given, its links followed.
    const QString& Target() const { return target_; }
    // The first failure so far, so that no work is done for a file that cannot be written.
    const std::optional<FileError>& Failure() const { return error_; }
    // Whether a regular file stands at the target, to be replaced.
    bool Replaces() const { return replaced_.has_value(); }

private:
    OutputFile() = default;
    void OpenUsersFile(const Options& options);
    void OpenDirectly(int descriptor);
    void CreateBeside();
    std::optional<FileError> Flush();
    std::optional<FileError> MakeBackup();
    void Fail(int errorNumber);

    QString path_;
    QString target_;
    QByteArray temporary_;
    int fd_ = -1;
    bool direct_ = false;
    bool privateFile_ = false;
    bool backup_ = false;
    std::optional<struct stat> replaced_;
    std::optional<FileLock> lock_;
    std::unique_ptr<RemovedOnSignal> removedOnSignal_;
    std::optional<FileError> error_;
};

} // namespace tintomat
