/*
 * Writes a string table whose kinds of text take turns by string number, and derives a translated
 * twin by swapping one phrase for another of equal length, so both tables have the same size.
 */
#include "made_up_table.h"

#include <iterator>

namespace tintomat::bench {

std::string MadeUpTable(std::size_t strings)
{
    static constexpr const char* kFields[] = {"Tip",    "Ubertip",     "Name",
                                              "Hotkey", "Description", "Researchubertip"};
    std::string table;
    for (std::size_t i = 1; i <= strings; ++i) {
        // Strings 1 to 6 get Ubertip, Name, Hotkey, Description, Researchubertip and Tip, then the
        // cycle restarts.
        const std::string field = kFields[i % std::size(kFields)];
        table += "STRING " + std::to_string(i) + "\r\n// Abilities: A" +
                 std::to_string(100 + i % 900) + " (Boule de feu), " + field +
                 " (Tooltip - Extended)\r\n{\r\n";
        if (field == "Hotkey") {
            table += "B";
        } else if (field == "Name") {
            table += "|cffffcc00Boule de feu|r";
        } else {
            table += "Lance une |cffff0000boule de feu|r qui inflige |cffffcc00" +
                     std::to_string(i) +
                     "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes. "
                     "Recharge : 12 secondes.";
        }
        table += "\r\n}\r\n\r\n";
    }
    return table;
}

std::string TranslatedTable(const std::string& table)
{
    std::string translated = table;
    for (std::size_t at = translated.find("Lance une"); at != std::string::npos;
         at = translated.find("Lance une", at)) {
        // Both phrases are nine bytes, so nothing shifts; the new one no longer matches, so
        // searching again from `at` moves on.
        translated.replace(at, 9, "Jette une");
    }
    return translated;
}

} // namespace tintomat::bench
