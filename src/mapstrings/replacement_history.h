#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tintomat {

// Where a string of the window is kept: one of its two tables, or the map's own files.
enum class TableSide
{
    Source,      // the map's own table
    Translation, // the table shown beside it
    Inline,      // a string the map's files hold themselves, by its row of InlineStrings
};

// A string of one of the tables, by its place in that table and its number (none for an inline
// string: 0).
struct TableStringRef
{
    TableSide side = TableSide::Source;
    std::size_t index = 0;
    std::size_t number = 0;

    friend bool operator==(const TableStringRef&, const TableStringRef&) = default;
};

// One replacement of a string's text: what it held before and what it was given.
struct Replacement
{
    TableStringRef string;
    std::string before;
    std::string after;
};

// The replacements made in the tables since they were read or last written, in steps, in order:
// a step is one string replaced, or every string of one correction. The steps taken back stay
// until a new one is made, to be made again. Plain data: the window applies what it hands back
// to the tables.
class ReplacementHistory
{
public:
    // A step just made: the ones taken back are gone.
    void Record(std::vector<Replacement> step);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step to take back (each `before` is what to write, last first), marked as taken back.
    const std::vector<Replacement>& Undo();
    // The step to make again (each `after` is what to write, in order), marked as made.
    const std::vector<Replacement>& Redo();
    void Clear();

private:
    std::vector<std::vector<Replacement>> steps_;
    std::size_t done_ = 0; // the steps made; those behind them were taken back
};

} // namespace tintomat
