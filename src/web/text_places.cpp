#include "text_places.h"

#include "colorcode/utf8_characters.h"
#include "gamerules/map_text.h"
#include "scan/byte_scan.h"

namespace tintomat {

// The text goes through the map's own reading a stretch at a time, so that what each stretch
// becomes, and so where each place stands, follows the one rule of line ends.
std::vector<std::size_t> Utf16PlacesOf(std::string_view text, const std::vector<std::size_t>& bytes)
{
    std::vector<std::size_t> places;
    places.reserve(bytes.size());
    MapText map;
    std::string held;       // what the map made of the last stretch: only its size counts
    std::size_t heldAt = 0; // the byte of the held text where the stretch at `at` starts
    std::size_t units = 0;  // the UTF-16 units in front of it
    std::size_t next = 0;
    for (std::size_t at = 0; at < text.size() && next < bytes.size();) {
        // Plain ASCII stays one byte and is one unit: a stretch of it at a time. Any other
        // character alone, whole, so that the map holds back nothing of it.
        const std::size_t plain = FindFirstOf(text, at, text.size(), {{'\r', '\n'}, 2, true}) - at;
        const std::size_t length = plain > 0 ? plain : Utf8CharacterLength(text, at);
        held.clear();
        map.Add(text.substr(at, length), held);
        if (plain > 0) {
            while (next < bytes.size() && bytes[next] < heldAt + plain) {
                places.push_back(units + (bytes[next] - heldAt));
                ++next;
            }
            units += plain;
        } else {
            // A place inside what a character became, as between the CR and LF of an LF, is
            // the character's start.
            while (next < bytes.size() && bytes[next] < heldAt + held.size()) {
                places.push_back(units);
                ++next;
            }
            units += Utf8CharacterValue(text.substr(at, length)) >= 0x10000 ? 2 : 1;
        }
        heldAt += held.size();
        at += length;
    }
    // What stands at or behind the end.
    places.resize(bytes.size(), units);
    return places;
}

} // namespace tintomat
