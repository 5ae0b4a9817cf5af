#pragma once

#include "mapuses/string_uses.h"
#include "object_values.h"
#include "stringtable/string_table.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// One object's texts of one field, level by level.
struct LevelTexts
{
    std::string object;
    std::string field; // its name: "Ubertip"
    std::map<int, std::string> texts;
    std::map<int, std::optional<std::size_t>> numbers; // the table's string of each, if one
    int levels = 0; // the object's levels, as far as the map says
};

// A problem across levels, in French, with the level it is about.
struct LevelProblem
{
    ProblemLevel level;
    int objectLevel;
    std::string message;
};

// The levels' texts against level 1's (or the first the map has): a text that differs in more
// than its numbers and its placeholders' levels (a warning naming the words), a placeholder of
// the object's own that reads another level's values, a level the object has and the map gives
// no text.
std::vector<LevelProblem> CheckLevels(const LevelTexts& texts);

// The text of the inline use at that index of the uses, given its text as its file holds it: an
// edit not yet written, or that text. None reads each as its file holds it.
using InlineTextOf = std::function<std::string_view(std::size_t use, std::string_view asRead)>;

// Every text field of levels the map's uses show, object by object: a table's string by its
// text in the table (or its edit), an inline string as `inlineText` gives it. Fields the editor
// alone shows are left out.
std::vector<LevelTexts> MapLevelTexts(const MapStringUses& uses, const StringTable* table,
                                      const ObjectValues& values,
                                      const InlineTextOf& inlineText = {});

// The placeholder problems of every text of the map's uses, and those across levels, as the
// uses' problems: each names its place, the table's string where there is one.
std::vector<UseProblem> MapPlaceholderProblems(const MapStringUses& uses, const StringTable* table,
                                               const ObjectValues& values,
                                               const InlineTextOf& inlineText = {});

} // namespace tintomat
