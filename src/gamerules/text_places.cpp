#include "text_places.h"

#include "colorcode/utf8_characters.h"
#include "scan/byte_scan.h"

#include <algorithm>

namespace tintomat {

void TextPlaces::MoveTo(std::string_view view, std::size_t base, std::size_t at)
{
    while (at_ < at) {
        const std::size_t local = at_ - base;
        const auto c = static_cast<unsigned char>(view[local]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
            ++at_;
        } else if (c < 0x80 && c != '|' && c != '\r') {
            // Plain ASCII, a column a byte, up to the next byte that needs a look.
            const std::size_t end = std::min(
                FindFirstOf(view, local + 1, view.size(), {{'|', '\r', '\n'}, 3, true}), at - base);
            column_ += end - local;
            at_ = base + end;
        } else {
            ++column_;
            at_ += Utf8CharacterLength(view, local);
        }
    }
}

} // namespace tintomat
