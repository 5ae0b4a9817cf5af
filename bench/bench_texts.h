#pragma once

#include <cstddef>
#include <string>

namespace tintomat::bench {

// Texts of a given size in bytes that the converter meets at its best and at its worst.
enum class TextKind
{
    Typical,   // a code about every 30 characters, spaces and "|n" mixed in
    OpenOnly,  // "|c" over and over, never closed
    Malformed, // codes whose digits fail the check
    Nested,    // opening markers first, all closing markers at the end
    CloseOnly, // "|r" over and over
    Spaces,    // nothing but spaces
};

const char* TextKindName(TextKind kind);
std::string MakeText(TextKind kind, std::size_t size);

} // namespace tintomat::bench
