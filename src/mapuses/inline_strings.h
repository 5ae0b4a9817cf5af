#pragma once

#include "mapuses/map_files.h"
#include "refusal/refusal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// The inline strings worth a row: those that are text. A literal no text native shows, a model's
// path, is none.
bool ListedInline(const StringUse& use);

// The strings a map's files hold themselves, as rows to list, check and edit: each inline use
// that is text, in the order the files were read. An object's string is edited in its object
// data and checked again as the game will read it; a script's literals and the info's texts are
// only read. The data given must outlive this; its object data is what the edits change.
class InlineStrings
{
public:
    explicit InlineStrings(MapFolderData& data);

    std::size_t Size() const { return rows_.size(); }
    const StringUse& Use(std::size_t row) const;
    // The row of the use of that name (see FindInline), if it is listed.
    std::optional<std::size_t> RowNamed(std::string_view name) const;

    // Its edit, or the text its file holds.
    std::string_view CurrentText(std::size_t row) const;
    // The same of the use at that index of the data's uses; a use not listed as its file holds it.
    std::string_view CurrentTextOfUse(std::size_t use) const;
    // Whether the program writes it back: an object's string is, a script's or the info's not.
    bool Editable(std::size_t row) const;
    bool Edited(std::size_t row) const;
    bool AnyEdited() const;
    // A new text for an object's string; the French reason it cannot be (a script's or the
    // info's text, a NUL byte, 1024 bytes or more), or nothing. Its own text again undoes the
    // edit.
    std::optional<Refusal> Edit(std::size_t row, std::string text);

    // The row's problems as the game reads its current text, and their count by level (errors,
    // warnings, remarks).
    const std::vector<UseProblem>& Problems(std::size_t row) const { return problems_.at(row); }
    const std::array<std::size_t, 3>& Counts(std::size_t row) const { return counts_.at(row); }

    // The object files with an edited string, each as it is to be written: every byte as it was
    // but the edited values'.
    std::vector<MapFileBytes> EditedFiles() const;
    // The same files as they were read, the edits made on them: what each must hold still when
    // it is replaced.
    std::vector<MapFileBytes> ReadFiles() const;

private:
    // The object data holding an object's string; none for the script's or the info's.
    const ObjectData* ObjectsOf(const StringPlace& place) const;
    ObjectData* ObjectsOf(const StringPlace& place);
    void Check(std::size_t row);

    MapFolderData& data_;
    std::vector<std::size_t> rows_;
    std::vector<std::vector<UseProblem>> problems_;
    std::vector<std::array<std::size_t, 3>> counts_;
};

} // namespace tintomat
