#include "text_places.h"

#include "colorcode/utf8_characters.h"
#include "scan/byte_scan.h"

namespace tintomat {

std::vector<std::size_t> Utf16PlacesOf(std::string_view text, const std::vector<std::size_t>& bytes)
{
    std::vector<std::size_t> places;
    places.reserve(bytes.size());
    std::size_t held = 0;  // the byte of the held text where the character at `at` starts
    std::size_t units = 0; // the UTF-16 units in front of it
    std::size_t at = 0;
    if (text.starts_with("\xEF\xBB\xBF")) {
        at = 3;
        units = 1;
    }
    std::size_t next = 0;
    while (next < bytes.size()) {
        // Plain ASCII is one byte and one unit in both texts: a stretch of it at a time.
        const std::size_t plain = FindFirstOf(text, at, text.size(), {{'\r', '\n'}, 2, true}) - at;
        while (next < bytes.size() && bytes[next] < held + plain) {
            places.push_back(units + (bytes[next] - held));
            ++next;
        }
        held += plain;
        units += plain;
        at += plain;
        if (next == bytes.size()) {
            break;
        }
        std::size_t length = 1;
        std::size_t heldLength = 1;
        std::size_t unitLength = 1;
        if (at >= text.size()) {
            heldLength = static_cast<std::size_t>(-1) / 2; // everything behind the end
        } else if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            length = 2;
            heldLength = 2;
            unitLength = 2;
        } else if (text[at] == '\r' || text[at] == '\n') {
            heldLength = 2;
        } else {
            length = Utf8CharacterLength(text, at);
            const std::string_view character = text.substr(at, length);
            if (character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9") {
                heldLength = 2;
            } else {
                heldLength = length;
                unitLength = Utf8CharacterValue(character) >= 0x10000 ? 2 : 1;
            }
        }
        // A place inside a character, as between the CR and LF an LF became, is its start.
        while (next < bytes.size() && bytes[next] < held + heldLength) {
            places.push_back(units);
            ++next;
        }
        held += heldLength;
        units += unitLength;
        at += length;
    }
    return places;
}

} // namespace tintomat
