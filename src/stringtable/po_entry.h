#pragma once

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

} // namespace tintomat
