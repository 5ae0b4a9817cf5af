#pragma once

#include "file_error.h"
#include "removed_on_signal.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace tintomat {

// A new folder under TMPDIR that only this user may enter, and its path.
std::optional<QString> MakePrivateFolder(FileError& error);

// A new folder for this user alone, under TMPDIR, for a library that works on files by their
// names and makes files of its own beside them (StormLib rewriting an archive): nobody else
// can plant a link there. Everything claimed in it is deleted with it, and by a signal that
// ends the program, then the folder.
class ScratchFolder
{
public:
    static std::optional<ScratchFolder> Make(FileError& error);
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Where `name` goes in the folder, to be deleted with it.
    QString Claim(const QString& name);
    // A copy of the bytes of `source` under `name` in the folder, and where it is.
    std::optional<QString> CopyInto(const QString& name, const QString& source, FileError& error);

private:
    explicit ScratchFolder(QString folder);

    QString folder_;
    std::unique_ptr<RemovedOnSignal> folderRemoved_;
    std::vector<QByteArray> claimed_;
    std::vector<std::unique_ptr<RemovedOnSignal>> claimedRemoved_;
};

} // namespace tintomat
