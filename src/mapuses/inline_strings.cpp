/*
 * Presents a map's inline texts as rows that can be read, checked and edited. A row is a position
 * in rows_, which holds indexes into the data's uses; problems_ and counts_ run parallel to it and
 * keep the last check's result. Edits go to the object data, not to the uses, so a row's current
 * text is fetched from there and Edit checks the row again after each change. The files to write
 * back are then taken from the object data that has edits.
 */
#include "inline_strings.h"

#include "mapuses/inline_name.h"

#include <algorithm>
#include <utility>

namespace tintomat {

bool ListedInline(const StringUse& use)
{
    // Having a kind is what makes a use text; an editor-only string that has one is listed too.
    return !use.number && use.place.kind.has_value();
}

InlineStrings::InlineStrings(MapFolderData& data) : data_(data)
{
    const std::vector<StringUse>& uses = data_.uses.Uses();
    for (std::size_t i = 0; i < uses.size(); ++i) {
        if (ListedInline(uses[i])) {
            // Indexes are pushed in ascending order, which the binary searches in RowNamed and
            // CurrentTextOfUse depend on.
            rows_.push_back(i);
        }
    }
    // Both must have their full size before the first Check, which writes to its row's place in
    // them.
    problems_.resize(rows_.size());
    counts_.resize(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        Check(row);
    }
}

const StringUse& InlineStrings::Use(std::size_t row) const
{
    return data_.uses.Uses()[rows_.at(row)];
}

std::optional<std::size_t> InlineStrings::RowNamed(std::string_view name) const
{
    const std::optional<std::size_t> use = FindInline(data_.uses, name);
    if (!use) {
        return std::nullopt;
    }
    // With rows_ holding 2, 5 and 9, use 5 is row 1; use 6 lands on the 9, which differs, so that
    // use is inline but not listed.
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), *use);
    if (found == rows_.end() || *found != *use) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - rows_.begin());
}

const ObjectData* InlineStrings::ObjectsOf(const StringPlace& place) const
{
    if (place.where != StringPlace::Where::Object) {
        return nullptr;
    }
    const std::vector<ObjectData>& all = data_.objects;
    const auto found = std::find_if(all.begin(), all.end(), [&](const ObjectData& objects) {
        return objects.FileName() == place.file;
    });
    return found == all.end() ? nullptr : &*found;
}

ObjectData* InlineStrings::ObjectsOf(const StringPlace& place)
{
    // as_const picks the const overload, without which this would call itself. Casting the const
    // away is sound because data_ refers to data that is not const.
    return const_cast<ObjectData*>(std::as_const(*this).ObjectsOf(place));
}

std::string_view InlineStrings::CurrentText(std::size_t row) const
{
    const StringUse& use = Use(row);
    const ObjectData* objects = ObjectsOf(use.place);
    // The modification's index was taken from this same object data when the uses were gathered,
    // so it must go with the file of that name.
    return objects != nullptr ? objects->CurrentText(use.place.modification) : use.text;
}

std::string_view InlineStrings::CurrentTextOfUse(std::size_t use) const
{
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), use);
    if (found == rows_.end() || *found != use) {
        return data_.uses.Uses().at(use).text;
    }
    return CurrentText(static_cast<std::size_t>(found - rows_.begin()));
}

bool InlineStrings::Editable(std::size_t row) const
{
    return EditableInline(Use(row).place) && ObjectsOf(Use(row).place) != nullptr;
}

bool InlineStrings::Edited(std::size_t row) const
{
    const StringUse& use = Use(row);
    const ObjectData* objects = ObjectsOf(use.place);
    return objects != nullptr && objects->Edited(use.place.modification);
}

bool InlineStrings::AnyEdited() const
{
    return std::any_of(data_.objects.begin(), data_.objects.end(),
                       [](const ObjectData& objects) { return objects.AnyEdited(); });
}

std::optional<Refusal> InlineStrings::Edit(std::size_t row, std::string text)
{
    const StringUse& use = Use(row);
    ObjectData* objects = ObjectsOf(use.place);
    if (objects == nullptr) {
        return Refusal{"le script et les informations de la carte sont lus, jamais réécrits"};
    }
    // A refused text returns before Check, so the row keeps the problems of the text it still has.
    if (auto refusal = objects->Edit(use.place.modification, std::move(text))) {
        return refusal;
    }
    Check(row);
    return std::nullopt;
}

void InlineStrings::Check(std::size_t row)
{
    // The current text is passed along because the use itself still holds the text as it was read.
    problems_[row] = data_.uses.InlineProblems(rows_[row], CurrentText(row));
    std::array<std::size_t, 3>& counts = counts_[row];
    counts = {};
    for (const UseProblem& problem : problems_[row]) {
        const auto level = static_cast<std::size_t>(problem.level);
        // A level past the three counted stays in problems_ but adds to no count, and the test
        // keeps it from writing outside the array.
        if (level < counts.size()) {
            ++counts[level];
        }
    }
}

std::vector<MapFileBytes> InlineStrings::EditedFiles() const
{
    std::vector<MapFileBytes> files;
    for (const ObjectData& objects : data_.objects) {
        if (objects.AnyEdited()) {
            files.push_back({objects.FileName(), objects.Written()});
        }
    }
    return files;
}

std::vector<MapFileBytes> InlineStrings::ReadFiles() const
{
    std::vector<MapFileBytes> files;
    for (const ObjectData& objects : data_.objects) {
        // The same test and order as in EditedFiles, so the two lists match entry by entry as long
        // as no edit comes between the calls.
        if (objects.AnyEdited()) {
            files.push_back({objects.FileName(), objects.File()});
        }
    }
    return files;
}

} // namespace tintomat
