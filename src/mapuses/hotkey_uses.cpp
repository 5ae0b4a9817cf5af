/*
 * Warns of two kinds of hotkey trouble in a map's object data. A first pass over the uses gathers
 * the hotkey texts into one map by object and field; a second compares the letter highlighted in a
 * tip with the key found there. The abilities' keys are then drawn from that same map and looked
 * up for the abilities a unit lists. Table texts come through the caller's function, so a tip or
 * key kept in the table is judged by its current text.
 */
#include "hotkey_uses.h"

#include "colorcode/utf8_characters.h"
#include "gamerules/tip_hotkeys.h"
#include "stringtable/string_fields.h"
#include "stringtable/table_check.h"

#include <map>
#include <set>
#include <string>

namespace tintomat {

namespace {

// An object's fields are one whatever file holds them: a Skin file's Tip meets the base file's
// Hotkey.
std::string ObjectKey(const StringPlace& place)
{
    // "war3mapSkin.w3a" loses the four letters at 7 and leaves "war3map.w3a", so object A000 gives
    // "war3map.w3a A000" from either file. HotkeyProblems adds a space and the field's name, and
    // its ability pass relies on that layout.
    std::string file = place.file;
    if (const std::size_t skin = file.find("Skin"); skin != std::string::npos) {
        file.erase(skin, 4);
    }
    return file + ' ' + place.object;
}

// The first character of a hotkey's text, as the game takes it.
std::string FirstCharacter(std::string_view text)
{
    // Cut by whole UTF-8 character, not by byte, so that an accented key is compared and shown
    // entire.
    return text.empty() ? std::string() : std::string(text.substr(0, Utf8CharacterLength(text, 0)));
}

struct KeyUse
{
    std::string text;
    // Set when the use gave a table number; the pair is then skipped only if its tip has a number
    // too.
    bool inTable = false;
};

} // namespace

std::vector<UseProblem> HotkeyProblems(const MapStringUses& uses,
                                       std::span<const ObjectData> objects,
                                       const TableTextOf& tableText)
{
    const auto textOf = [&](const StringUse& use) -> std::optional<std::string> {
        if (!use.number) {
            return std::string(use.text);
        }
        // A number the table lacks gives nothing: a key is then left out of the map and a tip has
        // no letter, so no warning rests on an absent text.
        const std::optional<std::string_view> text = tableText(*use.number);
        return text ? std::optional(std::string(*text)) : std::nullopt;
    };
    // Each object's keys by field, the first use of a field only.
    std::map<std::string, KeyUse> keys;
    for (const StringUse& use : uses.Uses()) {
        if (use.place.where != StringPlace::Where::Object || use.place.kind != TextKind::Hotkey) {
            continue;
        }
        if (const std::optional<std::string> text = textOf(use)) {
            // emplace keeps an entry already there: if the use setting Q comes before one setting
            // W for the same field, the tips of every level are measured against Q.
            keys.emplace(ObjectKey(use.place) + ' ' + use.place.field,
                         KeyUse{*text, use.number.has_value()});
        }
    }
    std::vector<UseProblem> out;
    for (std::size_t i = 0; i < uses.Uses().size(); ++i) {
        const StringUse& use = uses.Uses()[i];
        if (use.place.where != StringPlace::Where::Object) {
            continue;
        }
        for (const TipAndKey& pair : kTipsAndKeys) {
            if (use.place.field != pair.tip) {
                continue;
            }
            const auto key = keys.find(ObjectKey(use.place) + ' ' + std::string(pair.key));
            if (key == keys.end() || key->second.text.empty() ||
                (use.number && key->second.inTable)) {
                continue;
            }
            const std::optional<std::string> tip = textOf(use);
            const std::optional<std::string> letter = tip ? HighlightedLetter(*tip) : std::nullopt;
            const std::string hotkey = FirstCharacter(key->second.text);
            // A tip that highlights no letter is passed over, and a highlighted "q" agrees with
            // the key "Q".
            if (letter && !EqualIgnoringCase(*letter, hotkey)) {
                out.push_back(UseProblem{ProblemLevel::Warning,
                                         DescribePlace(use.place) +
                                             " : la lettre mise en valeur, " + *letter +
                                             ", n'est pas le raccourci, " + hotkey,
                                         use.number, i});
            }
        }
    }
    // The abilities' keys the map sets, by the ability's id; then each unit's abilities.
    std::map<std::string, std::string> abilityKeys;
    for (const auto& [where, key] : keys) {
        const std::string suffix = " Hotkey";
        if (where.starts_with("war3map.w3a ") && where.ends_with(suffix) && !key.text.empty()) {
            // "war3map.w3a A000 Hotkey" has 23 characters: the prefix takes 12 and the suffix 7,
            // which leaves the 4 of "A000". The suffix's leading space keeps out a field such as
            // "Researchhotkey".
            abilityKeys.emplace(where.substr(12, where.size() - 12 - suffix.size()),
                                FirstCharacter(key.text));
        }
    }
    for (const ObjectData& data : objects) {
        if (data.Kind() != ObjectFileKind::Units) {
            continue;
        }
        for (std::size_t m = 0; m < data.Modifications().size(); ++m) {
            const Modification& mod = data.Modifications()[m];
            if (mod.field != "uabi" || mod.type != ValueType::String) {
                continue;
            }
            const std::string_view list = data.Text(m);
            std::map<std::string, std::string> byKey; // the key's letter, lower case: an ability
            std::set<std::string> told;
            std::size_t at = 0;
            // For "A000,A001", 9 characters, the ends are 4 and 9, and at moves to 5, then to 10,
            // which stops the loop. Without a further comma find gives npos, which min brings down
            // to the list's size.
            while (at <= list.size()) {
                const std::size_t end = std::min(list.find(',', at), list.size());
                const std::string ability(list.substr(at, end - at));
                at = end + 1;
                const auto found = abilityKeys.find(ability);
                if (found == abilityKeys.end()) {
                    continue;
                }
                std::string letter = found->second;
                for (char& c : letter) {
                    // tolower is undefined for negative values other than EOF, which a byte of a
                    // non-ASCII character can be as a plain char; hence the cast.
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                const auto [other, fresh] = byKey.emplace(letter, ability);
                // With A000, A001 and A002 all on Q, A001 is told with A000; A002 meets the same
                // entry, but told holds the letter already, so a list gives one warning per key.
                if (!fresh && told.insert(letter).second) {
                    const ObjectEntry& unit = data.Objects()[mod.object];
                    out.push_back(UseProblem{ProblemLevel::Warning,
                                             data.FileName() + " : " + std::string(unit.Id()) +
                                                 " : ses capacités " + other->second + " et " +
                                                 ability + " ont le même raccourci, " +
                                                 found->second,
                                             std::nullopt, std::nullopt});
                }
            }
        }
    }
    return out;
}

} // namespace tintomat
