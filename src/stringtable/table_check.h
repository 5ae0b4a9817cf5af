#pragma once

#include "gamerules/game_text.h"
#include "string_fields.h"
#include "string_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tintomat {

// A problem of a string table, at its place in the table's file, naming the string.
struct TableProblem
{
    ProblemLevel level;
    std::size_t line;                    // in the file, from 1
    std::size_t column;                  // in characters, from 1
    std::string message;                 // French
    std::optional<std::uint64_t> number; // the string's, when it is one string's
    std::optional<StringField> field;
};

// What the map's own data (its object data, script or info) says of a string of its table: where
// it is shown and as what kind, which the World Editor's comment only guesses.
struct DataField
{
    StringField field;
    TextKind kind = TextKind::Fragment;
    bool editorOnly = false;
};
// By the string's number.
using DataFields = std::unordered_map<std::size_t, DataField>;

// What the check found of one string.
struct CheckedString
{
    std::optional<StringField> field;
    TextKind kind = TextKind::Fragment;
    std::size_t bytes = 0;
    std::array<std::size_t, kProblemLevels> problems{}; // per level
};

// Every string of a table read by the game's rules as its own kind of text: the kind of its
// field, or `unfielded` for a string whose comment names none (triggers, quests, the map's own
// texts). A string `fromData` has is read by what the map's data says of it instead. Besides: what
// the table's form does not say, and a Tip whose highlighted letter is not its object's hotkey.
class TableCheck
{
public:
    TableCheck(const StringTable& table, TextKind unfielded, const DataFields* fromData = nullptr);

    // A problem another check found in the string at `index` (the map's own data: its
    // placeholders against its objects), told and counted as the string's own; the problems
    // stay in the order of the file.
    void Add(std::size_t index, TableProblem problem);

    // In the order of the file; at one place, in the order found.
    const std::vector<TableProblem>& Problems() const { return problems_; }
    // One a string of the table, in its order.
    const std::vector<CheckedString>& Strings() const { return strings_; }

private:
    void CheckString(const StringTable& table, std::size_t index, TextKind unfielded,
                     const DataFields* fromData);
    void CheckHotkeys(const StringTable& table);

    std::vector<TableProblem> problems_;
    std::vector<CheckedString> strings_;
};

// The start of what the game shows of a text, its lines joined by a blank, cut behind 60 bytes
// with "…". Made when asked, as a table's strings are many.
std::string VisibleStart(std::string_view text);

// The letter a tooltip sets apart in a color of its own, as "Tra|cffffcc00i|rn" does; nothing
// when it sets none apart.
std::optional<std::string> HighlightedLetter(std::string_view tip);

} // namespace tintomat
