#include "preview_page.h"

#include "colorcode/utf8_characters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tintomat {

namespace {

// Characters of the bytes 0x80 to 0x9F; the five bytes the code page leaves undefined stand for
// the control characters of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ByteFor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

} // namespace

char32_t Windows1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

void AppendWindows1252(std::string& out, std::string_view utf8)
{
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Runs of ASCII, most of any page, are found eight bytes at a time and copied in one go.
        std::size_t ascii = at;
        constexpr std::uint64_t kHighBits = 0x8080808080808080u;
        for (std::uint64_t word = 0; ascii + sizeof word <= utf8.size(); ascii += sizeof word) {
            std::memcpy(&word, utf8.data() + ascii, sizeof word);
            if ((word & kHighBits) != 0) {
                break;
            }
        }
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
            ++ascii;
        }
        out.append(utf8.substr(at, ascii - at));
        if (ascii == utf8.size()) {
            return;
        }
        const std::size_t length = Utf8CharacterLength(utf8, ascii);
        const char32_t c = Utf8CharacterValue(utf8.substr(ascii, length));
        if (const int byte = ByteFor(c); byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            out.append("&#").append(std::to_string(static_cast<unsigned long>(c))).append(";");
        }
        at = ascii + length;
    }
}

PageWriter::PageWriter(std::function<bool(std::string_view)> put) : put_(std::move(put)) {}

bool PageWriter::Start()
{
    std::string frame(kPageStart);
    frame += "\r\n";
    return put_(frame);
}

bool PageWriter::Add(std::string_view fragment)
{
    if (!waiting_.empty()) {
        // The character cut at the last piece's end takes the bytes that may continue it: then
        // it is whole, or shown never to be.
        const auto lead = static_cast<unsigned char>(waiting_[0]);
        const std::size_t length = lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 1));
        while (waiting_.size() < length && !fragment.empty() &&
               (static_cast<unsigned char>(fragment[0]) & 0xC0) == 0x80) {
            waiting_ += fragment[0];
            fragment.remove_prefix(1);
        }
        if (waiting_.size() < length && fragment.empty()) {
            return true;
        }
        std::string bytes;
        bytes.swap(waiting_);
        if (!Put(bytes)) {
            return false;
        }
    }
    return fragment.empty() || AddCut(fragment);
}

bool PageWriter::AddCut(std::string_view fragment)
{
    // Held back: a character's first byte in the last four and what follows it, which may be
    // the start of a character that the next piece completes.
    std::size_t keep = fragment.size();
    for (std::size_t i = fragment.size(); i > 0 && fragment.size() - i < 4; --i) {
        const auto byte = static_cast<unsigned char>(fragment[i - 1]);
        if ((byte & 0xC0) != 0x80) {
            if (byte >= 0xC0) {
                keep = i - 1;
            }
            break;
        }
    }
    waiting_.assign(fragment.substr(keep));
    return Put(fragment.substr(0, keep));
}

bool PageWriter::Finish()
{
    std::string last;
    last.swap(waiting_);
    if (!Put(last)) {
        return false;
    }
    std::string frame("\r\n");
    frame.append(kPageEnd).append("\r\n");
    return put_(frame);
}

bool PageWriter::Put(std::string_view utf8)
{
    if (utf8.empty()) {
        return true;
    }
    encoded_.clear();
    AppendWindows1252(encoded_, utf8);
    return put_(encoded_);
}

bool PutPageInPieces(std::string_view fragment, std::size_t fragmentBytes,
                     const std::function<bool(std::string_view)>& put)
{
    fragmentBytes = std::max<std::size_t>(1, fragmentBytes);
    PageWriter writer(put);
    if (!writer.Start()) {
        return false;
    }
    for (std::size_t at = 0; at < fragment.size(); at += fragmentBytes) {
        if (!writer.Add(fragment.substr(at, fragmentBytes))) {
            return false;
        }
    }
    return writer.Finish();
}

std::string PageOf(std::string_view fragment)
{
    std::string page;
    page.reserve(kPageStart.size() + fragment.size() + kPageEnd.size() + 6);
    // One piece: the page's frame is written in one place only.
    PutPageInPieces(fragment, fragment.size(), [&page](std::string_view piece) {
        page.append(piece);
        return true;
    });
    return page;
}

} // namespace tintomat
