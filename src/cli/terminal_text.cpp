#include "terminal_text.h"

namespace tintomat {

namespace {

// Whether the three bytes at `at` are a bidirectional control, which would turn what the
// terminal shows around: U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069.
bool IsBidiControl(std::string_view text, std::size_t at)
{
    if (text.size() - at < 3 || text[at] != '\xE2') {
        return false;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0x80 &&
            (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
           (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

// Control characters would move the terminal's cursor, start its escape sequences or turn its
// text around: the C0 ones show as the symbols that stand for them, DEL as its own, and those
// that have no symbol, the C1 ones (U+0080 to U+009F, CSI among them) and the bidirectional
// ones (U+061C too), as U+FFFD.
} // namespace

void AppendVisible(std::string& out, std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 && byte != '\t') {
            out += "\xE2\x90";
            out += static_cast<char>(0x80 + byte); // U+2400 and on
        } else if (byte == 0x7F) {
            out += "\xE2\x90\xA1"; // U+2421
        } else if (byte == 0xC2 && at + 1 < text.size() &&
                   static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else if (byte == 0xD8 && at + 1 < text.size() && text[at + 1] == '\x9C') {
            out += "\xEF\xBF\xBD"; // U+061C
            ++at;
        } else if (IsBidiControl(text, at)) {
            out += "\xEF\xBF\xBD";
            at += 2;
        } else {
            out += text[at];
        }
    }
}

} // namespace tintomat
