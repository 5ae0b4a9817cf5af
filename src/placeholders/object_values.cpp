/*
 * Indexes the map's objects by id and reads from their modifications the value a placeholder
 * stands for. The constructor settles which entry holds an id and notes its level count; ValueOf
 * then finds the object, checks the key and its number against the object's kind, and only then
 * looks for a value with Number. Each MapObject keeps a pointer to its ObjectData and indexes into
 * its modifications, so values are decoded from the file's bytes at each call, and the data must
 * neither move nor change meanwhile.
 */
#include "object_values.h"

#include <cstring>

namespace tintomat {

namespace {

// Four bytes, lowest first, whatever the machine's own order: 10 27 00 00 gives 0x2710, 10000. The
// caller makes sure that four bytes are there.
std::uint32_t Bits(const std::string& file, std::size_t at)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
    }
    return bits;
}

// The field of a key numbered so: "ua#b" for attack 2 is "ua2b".
std::string FieldNumbered(std::string_view field, int number)
{
    // The number must be a single digit where the field has a "#"; a field without one comes back
    // unchanged.
    std::string out(field);
    const std::size_t hash = out.find('#');
    if (hash != std::string::npos) {
        out[hash] = static_cast<char>('0' + number);
    }
    return out;
}

} // namespace

ObjectValues::ObjectValues(std::span<const ObjectData> files)
{
    for (const ObjectData& data : files) {
        for (const ObjectEntry& entry : data.Objects()) {
            std::string id(entry.Id());
            auto [at, made] = objects_.try_emplace(id);
            MapObject& object = at->second;
            // A map's own object of an id wins over a change of the game's object of that id.
            if (!made && !entry.custom) {
                // Among changes of a game's object the first read stays; among the map's own
                // objects the last does.
                continue;
            }
            // Starts afresh, so that no modification or level count of the entry replaced is left
            // behind.
            object = MapObject{};
            object.id = std::move(id);
            object.baseId = entry.originalId;
            object.kind = data.Kind();
            object.data = &data;
            for (std::size_t i = 0; i < entry.modifications; ++i) {
                object.modifications.push_back(entry.firstModification + i);
            }
            bool real = false;
            const char* levelsField = data.Kind() == ObjectFileKind::Upgrades ? "glvl" : "alev";
            if (HasLevels(data.Kind())) {
                // Number reads the object's kind, data and modifications, so this comes after they
                // are filled.
                if (auto levels = Number(object, levelsField, 0, 0, real)) {
                    object.levels = static_cast<int>(*levels);
                }
            }
        }
    }
}

const MapObject* ObjectValues::Find(std::string_view id) const
{
    const auto at = objects_.find(std::string(id));
    return at == objects_.end() ? nullptr : &at->second;
}

// The first modification that fits wins. An empty field means a search by column, and level 0
// accepts any level; kinds without levels ignore the level. When nothing fits, `real` is left as
// it was.
std::optional<double> ObjectValues::Number(const MapObject& object, std::string_view field,
                                           int level, int column, bool& real) const
{
    const bool levels = HasLevels(object.kind);
    for (const std::size_t index : object.modifications) {
        const Modification& mod = object.data->Modifications()[index];
        // Both branches below decode exactly four bytes.
        if (mod.type == ValueType::String || mod.valueEnd - mod.valueBegin != 4) {
            continue;
        }
        const bool fieldMatches = field.empty() ? mod.column == column : mod.field == field;
        if (!fieldMatches || (levels && level != 0 && mod.level != level)) {
            continue;
        }
        const std::uint32_t bits = Bits(object.data->File(), mod.valueBegin);
        if (mod.type == ValueType::Int) {
            real = false;
            // Through the signed type, so that FFFFFFFF is -1 and not 4294967295.
            return static_cast<double>(static_cast<std::int32_t>(bits));
        }
        float value = 0;
        // Copies the bits rather than converting the number: 0x3F000000 becomes 0.5.
        std::memcpy(&value, &bits, sizeof value);
        real = true;
        return static_cast<double>(value);
    }
    return std::nullopt;
}

int ObjectValues::LevelsSeen(const MapObject& object) const
{
    // A set count wins even over modifications at higher levels: 3 levels set and one at level 5
    // give 3.
    if (object.levels) {
        return *object.levels;
    }
    int most = HasLevels(object.kind) ? 1 : 0;
    for (const std::size_t index : object.modifications) {
        most = std::max(most, static_cast<int>(object.data->Modifications()[index].level));
    }
    return most;
}

PlaceholderValue ObjectValues::ValueOf(const Placeholder& placeholder) const
{
    using State = PlaceholderValue::State;
    PlaceholderValue value;
    if (placeholder.form != Placeholder::Form::Whole) {
        value.state = State::Malformed;
        return value;
    }
    const MapObject* object = Find(placeholder.object);
    if (!object) {
        value.baseObject = placeholder.object;
        // The id is judged before the key: "A00B" is an unknown object whatever its key, while
        // "AHbz" is unset or has an unknown key.
        value.state = !LooksLikeGameId(placeholder.object) ? State::UnknownObject
                      : AnyKeyNamed(placeholder.keyName)   ? State::Unset
                                                           : State::UnknownKey;
        return value;
    }
    value.baseObject = object->baseId;
    const PlaceholderKey* key = KeyOf(object->kind, placeholder.keyName);
    value.key = key;
    const bool numbered = key && key->number != PlaceholderKey::Number::None;
    // Number 0 means none was typed: a key that needs one must have it, and a key without one must
    // not. value.key is already set, which lets CheckPlaceholders tell a wrong number from a wrong
    // key.
    if (!key || numbered != (placeholder.number != 0)) {
        value.state = State::UnknownKey;
        return value;
    }
    const int number = placeholder.number;
    // Where the map sets no level count this can't be told, and a level without a value ends as
    // Unset.
    if (key->number == PlaceholderKey::Number::Level && object->levels &&
        number > *object->levels) {
        value.state = State::BeyondLevels;
        return value;
    }
    if ((key->number == PlaceholderKey::Number::Weapon && number > 2) ||
        (key->number == PlaceholderKey::Number::Effect && number > 4)) {
        value.state = State::UnknownKey;
        return value;
    }
    const int level = key->number == PlaceholderKey::Number::Level ? number : 0;
    std::optional<double> found;
    bool real = false;
    if (key->value == PlaceholderKey::Value::Field) {
        found = Number(*object, FieldNumbered(key->field, number), level, 0, real);
    } else if (key->value == PlaceholderKey::Value::Column) {
        found = Number(*object, "", level, key->column, real);
    } else {
        const std::string weapon = FieldNumbered(key->field, number);
        bool ignored = false;
        const auto base = Number(*object, weapon + "b", 0, 0, ignored);
        const auto dice = Number(*object, weapon + "d", 0, 0, ignored);
        // The least damage counts each die as 1. With base 10, 2 dice and 6 sides the least is 12
        // and the most 22. One part the map does not set leaves the whole unset.
        const auto sides = key->value == PlaceholderKey::Value::MaxDamage
                               ? Number(*object, weapon + "s", 0, 0, ignored)
                               : std::optional<double>(1);
        if (base && dice && sides) {
            found = *base + *dice * *sides;
        }
    }
    if (!found) {
        value.state = State::Unset;
        return value;
    }
    value.state = State::Set;
    value.number = *found;
    value.real = real;
    return value;
}

bool LooksLikeGameId(std::string_view id)
{
    if (id.size() != 4) {
        return false;
    }
    bool digit = false;
    for (std::size_t i = 1; i < 4; ++i) {
        const char c = id[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c < 'A' || c > 'Z') {
            return true; // a small letter: the editor never counts in those
        }
    }
    // Three capitals without a digit, as in "ABCD", pass for the game's; "A00B" does not.
    return !digit;
}

} // namespace tintomat
