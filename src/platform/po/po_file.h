#pragma once

#include "platform/files/file_error.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// One entry of a gettext PO file, as translators' tools read and write it. Text in UTF-8.
struct PoEntry
{
    std::string context;     // msgctxt
    std::string id;          // msgid: the source's text
    std::string translation; // msgstr, empty while untranslated
    std::string comment;     // the extracted comment, for the translator
    std::string remarks;     // the translator's own comments ("# …" lines), without their "# "
    bool fuzzy = false;      // the translation is to be looked at again
    std::string previousId;  // the source's text it was made from, when fuzzy
    bool plural = false;     // msgid_plural: a form no string table has
    std::string idPlural;    // msgid_plural
    std::vector<std::string> pluralForms; // msgstr[0], msgstr[1]…
    bool obsolete = false; // kept by translators' tools for a string that is gone ("#~")
    // Why the entry's text could not be read in the file's declared character set, in French;
    // its texts are then empty.
    std::string unreadable;
};

struct PoReading
{
    std::vector<PoEntry> entries; // the header aside
    std::string header;           // the header's text, its fields "Name: value" a line each
    std::vector<std::string> warnings;
};

// Read with libgettextpo, the only code that knows it, and converted to UTF-8 from the
// character set the header declares. Nothing when the file cannot be read, is no PO file or
// declares a character set this system cannot convert, and why in `error`.
std::optional<PoReading> ReadPoFile(const QString& path, FileError& error);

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
