#include "map_text.h"

#include "scan/byte_scan.h"

namespace tintomat {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSeparatorStart = "\xE2\x80"; // U+2028 and U+2029 are E2 80 A8 / A9

} // namespace

void MapText::Add(std::string_view piece, std::string& out)
{
    out.reserve(out.size() + piece.size() + piece.size() / 16);
    std::size_t at = 0;
    // Plain bytes, most of any text, are copied in runs; only these few need a look.
    while (at < piece.size()) {
        if (waiting_.empty() && !atStart_ && !afterCr_) {
            const std::size_t end =
                lineEnds_ ? FindFirstOf(piece, at, piece.size(), {{'\r', '\n', '\xE2'}, 3})
                          : piece.size();
            out.append(piece.substr(at, end - at));
            at = end;
            if (at == piece.size()) {
                break;
            }
        }
        AddByte(piece[at++], out);
    }
}

void MapText::AddByte(char byte, std::string& out)
{
    if (atStart_) {
        waiting_ += byte;
        if (kByteOrderMark.starts_with(waiting_)) {
            if (waiting_.size() == kByteOrderMark.size()) {
                waiting_.clear();
                atStart_ = false;
            }
            return;
        }
        // Not a byte order mark: its bytes are the text's own.
        atStart_ = false;
        std::string seen;
        seen.swap(waiting_);
        for (const char c : seen) {
            AddByte(c, out);
        }
        return;
    }
    if (!lineEnds_) {
        out += byte;
        return;
    }
    if (afterCr_) {
        afterCr_ = false;
        if (byte == '\n') {
            return; // the LF of a CR LF, written with its CR
        }
    }
    if (!waiting_.empty()) {
        waiting_ += byte;
        if (waiting_.size() < 3 && kSeparatorStart.starts_with(waiting_)) {
            return;
        }
        if (waiting_.size() == 3 && waiting_.starts_with(kSeparatorStart) &&
            (byte == '\xA8' || byte == '\xA9')) {
            waiting_.clear();
            out += "\r\n";
            return;
        }
        // Some other character: its bytes pass, the last one read again as it may start anew.
        waiting_.pop_back();
        out += waiting_;
        waiting_.clear();
        AddByte(byte, out);
        return;
    }
    switch (byte) {
    case '\r':
        out += "\r\n";
        afterCr_ = true;
        break;
    case '\n':
        out += "\r\n";
        break;
    case '\xE2':
        waiting_ += byte;
        break;
    default:
        out += byte;
    }
}

void MapText::Finish(std::string& out)
{
    out += waiting_;
    waiting_.clear();
    atStart_ = false;
    afterCr_ = false;
}

std::string AsTheMapHolds(std::string_view text)
{
    std::string out;
    MapText map;
    map.Add(text, out);
    map.Finish(out);
    return out;
}

} // namespace tintomat
