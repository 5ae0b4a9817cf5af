#pragma once

// The tests' own small writer of a map's binary files: little-endian integers, four-byte ids and
// NUL-terminated strings, as the game's editors write them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace tintomat::testing {

class MapFileWriter
{
public:
    MapFileWriter& Int(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    MapFileWriter& Id(std::string_view four)
    {
        bytes_.append(four.substr(0, 4));
        bytes_.append(4 - std::min<std::size_t>(4, four.size()), '\0');
        return *this;
    }
    MapFileWriter& Text(std::string_view text)
    {
        bytes_.append(text);
        bytes_ += '\0';
        return *this;
    }
    MapFileWriter& Byte(std::uint8_t value)
    {
        bytes_ += static_cast<char>(value);
        return *this;
    }
    MapFileWriter& Zeros(std::size_t count)
    {
        bytes_.append(count, '\0');
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace tintomat::testing
