#pragma once

#include "platform/files/file_error.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// One entry of a gettext PO file, as translators' tools read and write it.
struct PoEntry
{
    std::string context;     // msgctxt
    std::string id;          // msgid: the source's text
    std::string translation; // msgstr, empty while untranslated
    std::string comment;     // the extracted comment, for the translator
    bool fuzzy = false;      // the translation is to be looked at again
    std::string previousId;  // the source's text it was made from, when fuzzy
    bool plural = false;     // msgid_plural: a form no string table has
};

struct PoReading
{
    std::vector<PoEntry> entries; // the header aside, obsolete entries aside
    std::vector<std::string> warnings;
};

// Read with libgettextpo, the only code that knows it. Nothing when the file cannot be read or
// is no PO file, and why in `error`.
std::optional<PoReading> ReadPoFile(const QString& path, FileError& error);

// Written with libgettextpo, UTF-8, beside the file and renamed over it once whole.
std::optional<FileError> WritePoFile(const QString& path, const std::vector<PoEntry>& entries);

} // namespace tintomat
