#pragma once

#include <cstddef>
#include <string>

namespace tintomat::bench {

// A string table of `strings` strings as the World Editor writes a big map's: tooltips, names
// and hotkeys, each with its comment, lines ending with CR LF; about 190 bytes a string.
std::string MadeUpTable(std::size_t strings);

// The same table translated: each long text's words changed, its codes kept.
std::string TranslatedTable(const std::string& table);

} // namespace tintomat::bench
