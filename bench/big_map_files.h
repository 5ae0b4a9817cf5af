#pragma once

// A big map's files made by the benchmarks themselves: a table of many strings, a version-3
// ability file of levels' tips (TRIGSTR_ references and inline texts), a JASS script passing
// strings to the text natives, and the map's info.
#include <cstddef>
#include <string>

namespace tintomat::bench {

std::string BigMapTable(std::size_t strings);
// Objects of ten modifications; `inlineBytes` pads the inline tips.
std::string BigMapAbilities(std::size_t modifications, std::size_t inlineBytes);
// A script of about `bytes`.
std::string BigMapScript(std::size_t bytes);
std::string BigMapInfo();

} // namespace tintomat::bench
