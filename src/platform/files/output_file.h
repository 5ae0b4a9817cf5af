#pragma once

#include "file_error.h"
#include "page_file.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tintomat {

// The file a command's "-o" names, written as any Unix tool writes it. A regular file, or a new
// one, is written beside its name and put in its place once whole, keeping the permissions (and
// the owner, where the user may) of the file it replaces; a symbolic link is written through,
// the new file beside the link's end. Anything else (a device, a pipe, a terminal,
// /dev/stdout) is written into as it stands and never replaced. A folder is refused.
class OutputFile
{
public:
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Append(QByteArrayView bytes);
    // The file complete: in place, or every byte written into it. The first failure.
    std::optional<FileError> Finish();
    // The name of the file under way beside the target; empty when written into directly.
    QByteArray TemporaryName() const;

private:
    void OpenDirectly(const QString& path, int descriptor);

    QString path_;
    std::optional<PageDraft> draft_;
    int fd_ = -1;
    std::optional<FileError> error_;
};

} // namespace tintomat
