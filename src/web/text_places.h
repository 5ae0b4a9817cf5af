#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tintomat {

// Where the bytes of a text as the map holds it (AsTheMapHolds) stand in the text it was made
// of, counted in UTF-16 units as a browser counts its strings: for the places of problems in a
// text box whose line ends are LF. `text` is valid UTF-8; `bytes` rise.
std::vector<std::size_t> Utf16PlacesOf(std::string_view text,
                                       const std::vector<std::size_t>& bytes);

} // namespace tintomat
