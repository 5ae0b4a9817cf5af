#pragma once

#include "mapbytes/read_failure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// Reads a map's binary file front to back, little-endian as the game writes it. Every read checks
// the bytes left first; the first one that cannot be done records its place and reason, and every
// read after it fails too, so that a caller checks once where it suits it.
class ByteReader
{
public:
    ByteReader(std::string_view file, std::string_view bytes);

    std::size_t Offset() const { return at_; }
    std::size_t Left() const { return bytes_.size() - at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    bool Failed() const { return failure_.has_value(); }
    const std::optional<ReadFailure>& Failure() const { return failure_; }

    std::optional<std::int32_t> Int32(std::string_view what);
    // Four bytes as they are: an id ("H042"), a float's bits, a token.
    std::optional<std::string_view> Four(std::string_view what);
    // Bytes up to the next NUL, which is passed over; the text without it.
    std::optional<std::string_view> Text(std::string_view what);
    bool Skip(std::size_t count, std::string_view what);

    // A count read as an int, refused when negative or when `count × leastBytesEach` exceeds the
    // bytes left: a file's own count is never trusted before the bytes that must hold it.
    std::optional<std::size_t> Count(std::string_view what, std::size_t leastBytesEach);

    // Records a failure at `offset` unless one is there already.
    void Fail(std::size_t offset, std::string reason);

private:
    std::string file_;
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::optional<ReadFailure> failure_;
};

} // namespace tintomat
