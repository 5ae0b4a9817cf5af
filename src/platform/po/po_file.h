#pragma once

#include "platform/files/file_error.h"
#include "stringtable/po_entry.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

struct PoReading
{
    std::vector<PoEntry> entries; // the header aside
    std::string header;           // the header's text, its fields "Name: value" a line each
    std::vector<std::string> warnings;
};

// Read by the program's own reader where the file is in the shape translators' tools write
// (ReadCommonPo), else with libgettextpo, which only this adapter knows, and converted to UTF-8
// from the character set the header declares. Nothing when the file cannot be read, is no PO file or
// declares a character set this system cannot convert, and why in `error`.
std::optional<PoReading> ReadPoFile(const QString& path, FileError& error);
// The same by libgettextpo alone, whatever the file holds: what the program's own reader of
// the common shape is held to.
std::optional<PoReading> ReadPoFileByTheLibrary(const QString& path, FileError& error);

// What the header of a PO file written says beyond its entries.
struct PoHeader
{
    std::string previous; // the header of the file replaced: kept but for the fields set anew
    std::string language; // "fr_FR"; empty keeps the previous file's
};

// Written with libgettextpo, UTF-8, its header complete for translators' tools, replaced as
// every file a user names is (OutputFile).
std::optional<FileError> WritePoFile(const QString& path, const PoHeader& header,
                                     const std::vector<PoEntry>& entries);

} // namespace tintomat
