#pragma once

#include "objectdata/object_data.h"
#include "placeholder_keys.h"
#include "placeholder_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tintomat {

// What a placeholder stands for, given what the map's object data sets.
struct PlaceholderValue
{
    enum class State
    {
        Set,           // the map sets it: `number`
        Unset,         // the object's base in the game's data has it, which the map does not hold
        BeyondLevels,  // a level past the object's levels: the game writes 0
        UnknownObject, // no object of the map, and no id of the game's own objects
        UnknownKey,    // no object of that kind has the key, or it lacks its number
        Malformed,     // not a placeholder the game reads
    };
    State state = State::Unset;
    double number = 0;
    bool real = false;      // read from a real field, which may hold a fraction
    std::string baseObject; // the game's object the map's is based on: "AHbz"
    const PlaceholderKey* key = nullptr;
};

// One object the map's data has.
struct MapObject
{
    std::string id;
    std::string baseId; // the game's object it is made from, or its own id
    ObjectFileKind kind = ObjectFileKind::Units;
    const ObjectData* data = nullptr;
    std::vector<std::size_t> modifications; // in data->Modifications()
    std::optional<int> levels;              // its number of levels, where the map sets it
};

// The map's objects by id, for filling placeholders: views the object data, which must outlive
// it. Where a map both changes a game's object and makes one of the same id, the one made comes
// first, as it is the one the game knows by that id.
class ObjectValues
{
public:
    explicit ObjectValues(std::span<const ObjectData> files);
    ObjectValues() = default;

    const MapObject* Find(std::string_view id) const;
    PlaceholderValue ValueOf(const Placeholder& placeholder) const;
    // The most levels an object is seen with: its levels where set, else the highest level of
    // its modifications (1 at least for a kind with levels).
    int LevelsSeen(const MapObject& object) const;

private:
    std::optional<double> Number(const MapObject& object, std::string_view field, int level,
                                 int column, bool& real) const;

    std::unordered_map<std::string, MapObject> objects_;
};

// The map's objects with the object data they view, held together.
class OwnedObjectValues
{
public:
    explicit OwnedObjectValues(std::vector<ObjectData> files)
        : files_(std::move(files)), values_(files_)
    {
    }
    OwnedObjectValues(const OwnedObjectValues&) = delete;
    OwnedObjectValues& operator=(const OwnedObjectValues&) = delete;
    const ObjectValues& Values() const { return values_; }
    const std::vector<ObjectData>& Files() const { return files_; }

private:
    std::vector<ObjectData> files_;
    ObjectValues values_;
};

// Whether an id looks like one of the game's own objects rather than one the editor makes for a
// map (a letter and three characters counting up in digits and capitals: "A000", "h00B"). A
// rule of thumb, since the program does not have the game's list of objects.
bool LooksLikeGameId(std::string_view id);

} // namespace tintomat
