#pragma once

#include "mapbytes/read_failure.h"
#include "objectdata/object_file_kind.h"
#include "refusal/refusal.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintomat {

// The type of a modification's value, as the file numbers it.
enum class ValueType
{
    Int = 0,
    Real = 1,
    Unreal = 2, // a real between 0 and 1; four bytes like Real
    String = 3,
};

// One object of a table: a game object the map changes (original) or one of the map's own.
struct ObjectEntry
{
    std::string originalId; // four bytes: "hfoo"
    std::string newId;      // four bytes; four zero bytes in the original table
    bool custom = false;
    std::size_t begin = 0;             // its first byte in the file
    std::size_t firstModification = 0; // its modifications in ObjectData::Modifications()
    std::size_t modifications = 0;
    // The object's own id: the new one for a map's object, the original else.
    std::string_view Id() const { return custom ? newId : originalId; }
};

// One modification: a field's value for an object, at a level where the file has levels.
struct Modification
{
    std::size_t object = 0; // in ObjectData::Objects()
    std::string field;      // four bytes: "utip"
    ValueType type = ValueType::Int;
    std::int32_t level = 0;     // files with levels only; 0 for a field without levels
    std::int32_t column = 0;    // files with levels only: 0 none, 1 = A, 2 = B…
    std::int32_t setFlag = 0;   // version 3: the flag of the set it is in
    std::size_t begin = 0;      // its first byte: the field id
    std::size_t valueBegin = 0; // the value's bytes, a string's without its final NUL
    std::size_t valueEnd = 0;
};

// A map's object file read whole: every object and modification with its place in the file,
// which is kept as it is, so that writing an unedited file gives back the same bytes and an
// edited string changes only that value's bytes.
class ObjectData
{
public:
    // Reads the file as the game's editors write it (see object_data.cpp for each version's
    // layout); refuses it, with the byte where it stops, when any piece does not read, when a
    // count asks for more bytes than are left, or when bytes follow the last object.
    static std::variant<ObjectData, ReadFailure> Read(std::string fileName, ObjectFileKind kind,
                                                      std::string bytes);

    const std::string& FileName() const { return fileName_; }
    ObjectFileKind Kind() const { return kind_; }
    std::int32_t Version() const { return version_; }
    const std::string& File() const { return file_; }
    const std::vector<ObjectEntry>& Objects() const { return objects_; }
    const std::vector<Modification>& Modifications() const { return modifications_; }

    // A string modification's text as the file holds it.
    std::string_view Text(std::size_t modification) const;
    // Its edit, or the file's text.
    std::string_view CurrentText(std::size_t modification) const;

    // A new text for a string modification. Nothing, or the French reason it cannot be written:
    // not a string, a NUL byte (the string would end there), 1024 bytes or more (the game does not
    // load such a map).
    std::optional<Refusal> Edit(std::size_t modification, std::string text);
    bool Edited(std::size_t modification) const { return edits_.count(modification) != 0; }
    bool AnyEdited() const { return !edits_.empty(); }
    // The file with the edited strings in their places; every other byte as it was.
    std::string Written() const;

private:
    ObjectData() = default;

    std::string fileName_;
    ObjectFileKind kind_ = ObjectFileKind::Units;
    std::int32_t version_ = 0;
    std::string file_;
    std::vector<ObjectEntry> objects_;
    std::vector<Modification> modifications_;
    std::map<std::size_t, std::string> edits_;
};

// The most bytes an inline string of object data may hold: the game fails to load a map with one
// of 1024 bytes or more (reported by map authors in WurstScript's bug tracker, report 618).
inline constexpr std::size_t kInlineStringLimit = 1023;

} // namespace tintomat
