#pragma once

#include "gamerules/text_kinds.h"
#include "mapinfo/map_info.h"
#include "mapscript/script_strings.h"
#include "objectdata/object_data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// Where the map uses a string: an object's field (at a level where the file has levels), a place
// in the script and the call it is passed to, or a field of the map's info.
struct StringPlace
{
    enum class Where
    {
        Object,
        Script,
        Info,
    };
    Where where = Where::Object;
    std::string file; // "war3map.w3a", "war3map.j", "war3map.w3i"
    // Object: the object's id, the field's id and name (its id when no text field of the
    // program's table), the level (0 where none), the modification in its ObjectData.
    std::string object;
    std::string fieldId;
    std::string field;
    std::int32_t level = 0;
    std::size_t modification = 0;
    // Script: the literal's line and column (from 1) and the call it is an argument of.
    std::size_t line = 0;
    std::size_t column = 0;
    std::string call;
    // Info: the field's French name and the most bytes of its text the game keeps.
    std::string infoField;
    std::size_t bytesKept = 0;
    // The kind of text the place shows; nothing where the place is not known text.
    std::optional<TextKind> kind;
    bool editorOnly = false; // a field the editor alone shows: never the game's text
};

// "war3map.w3a : A000, Ubertip, niveau 2", "war3map.j:12:5, DisplayTextToForce",
// "war3map.w3i : nom de la carte".
std::string DescribePlace(const StringPlace& place);

// One use: of the table's string `number` (a TRIGSTR_ reference), or of the text the place
// holds itself (an inline string).
struct StringUse
{
    std::optional<std::size_t> number;
    std::string_view text; // views the file or the script strings given: the inline text
    StringPlace place;
};

// A problem of the uses, in French.
struct UseProblem
{
    ProblemLevel level;
    std::string message;
    std::optional<std::size_t> number; // the table's string it is about
    std::optional<std::size_t> use;    // in MapStringUses::Uses()
};

// Every use of strings a map's files make, gathered file by file. What is added is viewed, not
// copied: the object data, script strings and info given must outlive this.
class MapStringUses
{
public:
    // An object file's string values: each TRIGSTR_ reference, and each inline value of a text
    // field of the program's table (other string values, models and icons, are no text).
    void AddObjects(const ObjectData& data);
    // A script's literals: each TRIGSTR_ reference; each other literal an inline string.
    void AddScript(std::string_view fileName, const std::vector<ScriptString>& strings);
    // The info's texts: each TRIGSTR_ reference or inline text.
    void AddInfo(std::string_view fileName, const MapInfo& info);

    const std::vector<StringUse>& Uses() const { return uses_; }
    // The uses of the table's string `number`, in the order they were added.
    std::vector<const StringUse*> UsesOf(std::size_t number) const;

    // The problems, given the numbers of the table's strings (sorted or not): a string used
    // nowhere (a remark), a reference to a string the table lacks (an error: the game shows
    // "TRIGSTR_N"), an inline string's problems as the game reads a text of its place's kind
    // (at their line and column in the text), an inline string of object data of 1024 bytes or
    // more (an error: the game does not load the map), an inline info text longer than the game
    // keeps (a warning; a table's string the info refers to is measured where the table's strings
    // are checked).
    std::vector<UseProblem> Problems(std::span<const std::size_t> tableNumbers) const;

    // The problems Problems() finds in the inline string `use` (in Uses()), its text read as
    // `text`: its own, or an edit of it.
    std::vector<UseProblem> InlineProblems(std::size_t use, std::string_view text) const;

private:
    // An inline string's text as the game reads its place's kind, then its limits.
    void CheckInline(const StringUse& use, std::size_t index, std::vector<UseProblem>& out) const;
    void CheckAsTheGame(const StringUse& use, std::size_t index,
                        std::vector<UseProblem>& out) const;

    std::vector<StringUse> uses_;
};

} // namespace tintomat
