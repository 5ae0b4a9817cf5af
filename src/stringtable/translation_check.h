#pragma once

#include "string_table.h"
#include "table_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// What a translation keeps of its source that the game reads: the colors of its codes in
// order, its "|r" and "|n", and the placeholders the game fills in ("<A000,DataA1>", "%d").
struct GameMarks
{
    std::vector<std::string> colors; // RRGGBB, in order
    std::size_t resets = 0;
    std::size_t lineBreaks = 0;
    std::vector<std::string> placeholders; // sorted
};

GameMarks MarksOf(std::string_view text);

// Why a translation of `source` would break what the game fills in, in French; nothing when it
// keeps every placeholder.
std::optional<Refusal> PlaceholderRefusal(std::string_view source, std::string_view translation);

// A translated string table checked against its source, strings paired by number: strings
// missing from either, strings left in the source's words, codes, line breaks and placeholders
// that differ; and each translated string checked by its own kind, as TableCheck checks a map.
// Every problem at its place in the translation's file, naming the string; those of strings
// missing from it at its first line.
class TranslationCheck
{
public:
    TranslationCheck(const StringTable& source, const StringTable& translation, TextKind unfielded);

    const std::vector<TableProblem>& Problems() const { return problems_; }
    // Per string of the translation, in its order: its problems against the source, per level.
    const std::vector<std::array<std::size_t, kProblemLevels>>& Parity() const { return parity_; }

private:
    void Compare(const StringTable& source, std::size_t from, const StringTable& translation,
                 std::size_t index);

    std::vector<TableProblem> problems_;
    std::vector<std::array<std::size_t, kProblemLevels>> parity_;
};

} // namespace tintomat
