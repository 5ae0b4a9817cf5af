#pragma once

#include "platform/maps/map_data.h"

#include <QString>
#include <string>

namespace tintomat {

// The strings a map's files hold themselves (inline strings of the object data, the script's
// literals shown as text, the info's texts), a row each as the table's strings are listed, their
// name in the first column (see InlineName).
std::string InlineListing(const MapFolderData& data, bool onlyProblems);
// The same in JSON, each entry an object of the listing's keys: appended to `out`, each entry
// behind a ",\n" or, when `first`, a "\n".
void AppendInlineJson(std::string& out, const MapFolderData& data, bool onlyProblems, bool& first);

// `chaines --texte NAME`: the text as the file holds it.
int WriteInlineText(const QString& map, const QString& name);
// `chaines --remplacer NAME`: the object file's string replaced by `fresh` and the file saved as
// the table is (a folder's file renamed over, an archive's member by its safe save with the
// .bak); every other byte of the file as it was. A script's or the info's text is only read.
int ReplaceInlineString(const QString& map, const QString& name, std::string fresh);

} // namespace tintomat
