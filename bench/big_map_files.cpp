/*
 * Builds a big map's string table, ability file, script and info in memory, each returned as one
 * string of raw bytes. The two binary builders append field after field through Int and Text, so
 * the order of those calls is the file's layout. No state is shared and nothing is random: equal
 * arguments give equal bytes. References in the abilities and the script stay within 1 to 8000, so
 * a table of 8000 strings holds them.
 */
#include "big_map_files.h"

#include <cstdint>

namespace tintomat::bench {

namespace {

// Shifting out one byte at a time puts the lowest first on any host: 6116, or 0x17E4, becomes E4
// 17 00 00.
void Int(std::string& out, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
}

// The zero byte marks the end, so `text` must hold none itself; an empty string still takes one
// byte.
void Text(std::string& out, const std::string& text)
{
    out += text;
    out += '\0';
}

} // namespace

std::string BigMapTable(std::size_t strings)
{
    std::string table;
    for (std::size_t i = 1; i <= strings; ++i) {
        table += "STRING " + std::to_string(i) + "\r\n// Abilities: A" +
                 std::to_string(100 + i % 900) + " (Boule de feu), Ubertip (Tooltip)\r\n{\r\n" +
                 "Lance une |cffff0000boule de feu|r qui inflige |cffffcc00" + std::to_string(i) +
                 "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes.\r\n}\r\n\r\n";
    }
    return table;
}

// A version-3 ability file: objects of ten modifications, each level's tip a TRIGSTR_ reference
// or inline text, and numbers between them; `inlineBytes` pads the inline tips.
std::string BigMapAbilities(std::size_t modifications, std::size_t inlineBytes)
{
    // Whole objects only: 25 modifications give 2 objects holding 20, and fewer than 10 give none.
    const std::size_t objects = modifications / 10;
    std::string out;
    Int(out, 3);
    Int(out, 0);
    Int(out, static_cast<std::int32_t>(objects));
    for (std::size_t o = 0; o < objects; ++o) {
        out += "AHbz";
        // The number stays within 100 to 999, so an id is always four bytes; after 900 objects the
        // ids repeat.
        const std::string id = "A" + std::to_string(100 + o % 900);
        out += id.substr(0, 4);
        Int(out, 1);
        Int(out, 0);
        // Must equal the bound of the loop below: it announces how many modifications follow.
        Int(out, 10);
        for (std::int32_t m = 0; m < 10; ++m) {
            // Of m = 0 to 9, 2, 5 and 8 become numbers, 0, 3, 6 and 9 references, and 1, 4 and 7
            // inline text.
            if (m % 3 == 2) {
                out += "acdn";
                Int(out, 1);
                Int(out, m);
                Int(out, 0);
                Int(out, 0x40A00000);
            } else {
                out += m % 2 == 0 ? "atp1" : "aub1";
                Int(out, 3);
                Int(out, m);
                Int(out, 0);
                if (m % 3 == 0) {
                    // o = 2, m = 3 gives 24; o = 800, m = 0 wraps back to 1.
                    Text(out, "TRIGSTR_" + std::to_string(1 + (o * 10 + m) % 8000));
                } else {
                    Text(out, "Frappe |cffffcc00" + std::to_string(m) + "|r fois. " +
                                  std::string(inlineBytes, 'x'));
                }
            }
            Int(out, 0);
        }
    }
    return out;
}

// A JASS script of about `bytes`: GUI-made functions passing TRIGSTR_ references and literals to
// the text natives, with comments, rawcodes and arithmetic between.
std::string BigMapScript(std::size_t bytes)
{
    std::string out = "globals\r\n    string udg_nom = \"Héros\"\r\nendglobals\r\n";
    // The size is tested between functions, so the last one is complete and the result may pass
    // `bytes` by part of a function.
    for (std::size_t f = 0; out.size() < bytes; ++f) {
        const std::string n = std::to_string(f);
        out +=
            "function Trig_" + n +
            "_Actions takes nothing returns nothing\r\n"
            "    // Affiche l'annonce " +
            n +
            "\r\n"
            "    call DisplayTextToForce( GetPlayersAll(), \"TRIGSTR_" +
            std::to_string(1 + f % 8000) +
            "\" )\r\n"
            "    call DisplayTimedTextToPlayer(Player(0), 0, 0, 10.00, \"Vague \\\"" +
            n +
            "\\\" : \" + I2S(udg_vague))\r\n"
            "    call UnitAddAbility(GetTriggerUnit(), 'A000')\r\n"
            "    set bj_lastCreatedQuest = CreateQuestBJ(bj_QUESTTYPE_REQ_DISCOVERED, \"TRIGSTR_" +
            std::to_string(1 + (f * 7) % 8000) + "\", \"Trouvez les " + n +
            " reliques.\", \"ReplaceableTextures\\\\CommandButtons\\\\BTNAmbush.blp\")\r\n"
            "    set udg_x = ( udg_x + ( 2 * GetRandomInt(1, 6) ) )\r\n"
            "endfunction\r\n\r\n";
    }
    return out;
}

std::string BigMapInfo()
{
    std::string out;
    Int(out, 31);
    Int(out, 1);
    Int(out, 6116);
    for (int i = 0; i < 4; ++i) {
        Int(out, 1);
    }
    for (const char* text : {"TRIGSTR_001", "TRIGSTR_002", "TRIGSTR_003", "1-8"}) {
        Text(out, text);
    }
    out.append(32 + 16 + 8 + 4 + 1 + 4, '\0');
    for (const char* text : {"", "TRIGSTR_004", "TRIGSTR_005", "TRIGSTR_006"}) {
        Text(out, text);
    }
    Int(out, 0);
    for (const char* text : {"", "", "", ""}) {
        Text(out, text);
    }
    out.append(20 + 4, '\0');
    Text(out, "");
    out.append(1 + 4 + 4 + 4 + 4, '\0');
    Int(out, 8);
    for (int p = 0; p < 8; ++p) {
        Int(out, p);
        out.append(12, '\0');
        Text(out, "TRIGSTR_0" + std::to_string(10 + p));
        out.append(24, '\0');
    }
    Int(out, 0);
    return out;
}

} // namespace tintomat::bench
