#pragma once

#include "po_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A PO file as the program's own reader finds it: the header's text, and every other entry in
// the file's order, texts in UTF-8 as the file holds them.
struct PoCommonReading
{
    std::string header;
    std::vector<PoEntry> entries;
};

// Reads the shape translators' tools write, as libgettextpo reads it, in a small part of its
// time: a UTF-8 file that says so in its header; entries of msgctxt, msgid and msgstr, each a
// line of its keyword and a string, then strings a line each; "#", "#.", "#:", "#," comments
// and "#|" previous texts before them; obsolete entries ("#~ "); the escapes \n \t \r \b \f \v
// \a \\ \". Nothing for anything else, or for anything the library would find wrong or warn
// of (plural forms, octal or hex escapes, a control character, a carriage return, bytes that
// are no UTF-8, an entry twice, a syntax it would refuse): the library then reads the file, and
// says what it holds. Exact where it answers: a differential test holds it to the library.
std::optional<PoCommonReading> ReadCommonPo(std::string_view bytes);

} // namespace tintomat
