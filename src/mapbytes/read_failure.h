#pragma once

#include <cstddef>
#include <string>

namespace tintomat {

// Why a map's file does not read, and where: the first byte the reading could not take.
struct ReadFailure
{
    std::string file;   // "war3map.w3a"
    std::size_t offset; // from 0
    std::string reason; // French, without the place: "la chaîne n'a pas de fin"
};

// "war3map.w3a : octet 1 204 : la chaîne n'a pas de fin".
std::string Describe(const ReadFailure& failure);

// A count in figures grouped by three as French writes them: "1 204", "12 000 000".
std::string GroupedFigures(std::size_t number);

} // namespace tintomat
