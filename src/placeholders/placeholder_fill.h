#pragma once

#include "gamerules/text_kinds.h"
#include "object_values.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A value the map does not set, drawn as its key: its bytes in FilledText::text, and the game's
// object whose value the game would show.
struct UnsetValue
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string baseObject;
};

// A stretch of a text that filling wrote otherwise: a placeholder and its value (or its key), a
// research tip's "%d" and its level; its bytes in the text given, and in FilledText::text.
struct FilledSpan
{
    std::size_t from = 0;
    std::size_t fromEnd = 0;
    std::size_t to = 0;
    std::size_t toEnd = 0;
};

// What a value the map does not set stands for, in French: "valeur de l'objet d'origine AHbz,
// que la carte ne change pas".
std::string UnsetValueNote(std::string_view baseObject);

// A text with its placeholders filled as the game fills them.
struct FilledText
{
    std::string text;
    std::vector<UnsetValue> unset; // in order
    std::vector<FilledSpan> spans; // in order
    // The text with each unset value as three digits: what the line breaks are measured on, as
    // the game's value is most often a number of that size.
    std::string ForBreaks() const;
};

// The number as the game writes a placeholder's value: `%` multiplies by 100; without a
// modifier the fraction is left out; `.` keeps one decimal (described by public notes only).
// The value is rounded to the thousandth first, since a file's four-byte real holds 0.29 as
// 0.28999…, which the game shows as 29: a guess on how the game rounds, safe for the values of
// a few decimals that maps set.
std::string WriteValue(double number, char modifier);

// The text with every placeholder replaced: a value the map sets as WriteValue writes it, one
// past the object's levels as "0" (as the game does), one the map does not set (or of an object
// the map does not have) as its key, an unreadable placeholder or a key its object lacks as
// typed. `researchLevel`: "%d" of a research tip becomes it. `atLevel`: the placeholders'
// levels are that one, as WithPlaceholderLevel writes them, to show a level from another's text.
FilledText FillPlaceholders(std::string_view text, const ObjectValues& values,
                            std::optional<int> researchLevel = std::nullopt,
                            std::optional<int> atLevel = std::nullopt);

// Where the places of what the game draws of a text (GameProblem::gameLine and ::shown, the
// text read as a `kind`) fall in what it draws of the same text filled (FilledText::ForBreaks()):
// behind a stretch filled, moved by what the filling added or took away; within one, at its
// start. The game's lines stay, as no placeholder holds a line break. Linear in the text.
class FilledPlaces
{
public:
    FilledPlaces() = default;
    FilledPlaces(std::string_view text, const FilledText& filled, TextKind kind);
    std::size_t ShownAt(std::size_t shown) const;

private:
    // A filled stretch's bytes in what the game draws of either text.
    struct Stretch
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t filledBegin = 0;
        std::size_t filledEnd = 0;
    };
    std::vector<Stretch> stretches_;
};

// Where each unset value falls among what the game draws of FilledText::ForBreaks() read as a
// text of `kind` (bytes of GameText::shown), with its key and the game's object it stands for.
struct ShownValue
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string key;
    std::string baseObject;
};
std::vector<ShownValue> UnsetAmongShown(const FilledText& filled, TextKind kind);

// The text with placeholders' level numbers set to `level`: used to show a level from another.
std::string WithPlaceholderLevel(std::string_view text, int level);

} // namespace tintomat
