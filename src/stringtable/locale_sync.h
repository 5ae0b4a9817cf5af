#pragma once

#include "string_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tintomat {

// A language's table brought in step with its source's, every other byte as it was: the
// source's strings it lacks added at its end (the source's text, still to translate, or a
// translation of another string reused where only numbers, codes or levels differ), the
// editor's comments of the source brought over, the strings the source no longer has listed
// and kept (a translation is work).
struct LocaleSync
{
    std::string file;
    std::vector<std::string> said; // "chaîne 7 : ajoutée …", in French, in the table's order
    std::size_t added = 0;
    std::size_t reused = 0;
    std::size_t comments = 0;
    std::size_t gone = 0;
    bool Changed() const { return added > 0 || comments > 0; }
};

LocaleSync SynchronizeLocale(const StringTable& source, const StringTable& locale);

} // namespace tintomat
