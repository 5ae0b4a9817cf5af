#pragma once

#include "cli_io.h"
#include "gamerules/map_text.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// A file, or standard input for "-", read a piece at a time. With `asTheMapHolds`, the pieces
// are the text as the map will hold it (line ends, byte order mark); else only a leading byte
// order mark is left out.
class InputReader
{
public:
    InputReader(QString path, bool asTheMapHolds);
    ~InputReader();
    InputReader(const InputReader&) = delete;
    InputReader& operator=(const InputReader&) = delete;

    // The next piece, empty at the end; nothing after a failure, told in `failure`.
    std::optional<std::string_view> Next(CommandFailure& failure);

private:
    bool Open(CommandFailure& failure);
    CommandFailure Failure(int error) const;

    QString path_;
    int fd_ = -1;
    bool ended_ = false;
    MapText map_;
    std::unique_ptr<char[]> raw_;
    std::string piece_;
};

} // namespace tintomat
