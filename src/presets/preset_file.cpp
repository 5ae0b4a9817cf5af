/*
 * Turns the JSON text of a gradient preset into a NamedGradient and back. Reading is all or
 * nothing: the root, the name, the list of colors, each stop and the mixing space are checked in
 * turn, and the first that fails leaves the caller with an empty result, not a partial preset.
 * Writing builds the text by hand, piece by piece.
 */
#include "preset_file.h"

#include "colorcode/given_values.h"
#include "colorcode/hex_text.h"

#include "json/json_text.h"
#include "json/json_value.h"
#include <cstdio>

namespace tintomat {

namespace {

using Type = JsonValue::Type;

// An empty result makes ReadPreset refuse the whole preset; a stop that merely has no place is
// still a valid stop, with an empty position.
std::optional<GradientStop> StopOf(const JsonValue& stop)
{
    const JsonValue* color = stop.Member("couleur");
    if (color == nullptr || color->type != Type::String) {
        return std::nullopt;
    }
    const std::optional<ColorValue> read = ReadHexColor(color->string);
    if (!read) {
        return std::nullopt;
    }
    const JsonValue* place = stop.Member("place");
    // Null counts like a missing key, since WritePreset writes null for a stop without a position.
    if (place == nullptr || place->type == Type::Null) {
        return GradientStop{*read, std::nullopt};
    }
    // Both bounds are allowed: 0 and 100 pass, 100.5 is refused.
    if (place->type != Type::Number || place->number < 0 || place->number > 100) {
        return std::nullopt;
    }
    return GradientStop{*read, place->number};
}

} // namespace

std::optional<NamedGradient> ReadPreset(std::string_view json)
{
    // Some editors begin their files with a byte order mark.
    if (json.starts_with("\xEF\xBB\xBF")) {
        json.remove_prefix(3);
    }
    const std::optional<JsonValue> root = ParseJson(json);
    if (!root || root->type != Type::Object) {
        return std::nullopt;
    }
    const JsonValue* name = root->Member("nom");
    const JsonValue* stops = root->Member("couleurs");
    // The null tests must come first, as the later operands dereference the pointers.
    if (name == nullptr || name->type != Type::String || name->string.empty() || stops == nullptr ||
        stops->type != Type::Array || stops->items.size() < kFewestStops ||
        stops->items.size() > kMostStops) {
        return std::nullopt;
    }
    NamedGradient preset{name->string, {}};
    for (const JsonValue& item : stops->items) {
        const std::optional<GradientStop> stop = StopOf(item);
        if (!stop) {
            return std::nullopt;
        }
        preset.gradient.stops.push_back(*stop);
    }
    if (const JsonValue* space = root->Member("espace")) {
        if (space->type != Type::String || (space->string != "srgb" && space->string != "oklab")) {
            return std::nullopt;
        }
        preset.gradient.space = space->string == "oklab" ? MixSpace::Oklab : MixSpace::Srgb;
    }
    // A value that is not a boolean reads as false, where a bad "espace" refuses the preset.
    const JsonValue* reachEnd = root->Member("atteindreFin");
    preset.gradient.reachEnd =
        reachEnd != nullptr && reachEnd->type == Type::Boolean && reachEnd->boolean;
    return preset;
}

std::string WritePreset(const NamedGradient& preset)
{
    std::string out = "{\n    \"atteindreFin\": ";
    out += preset.gradient.reachEnd ? "true" : "false";
    out += ",\n    \"couleurs\": [";
    for (const GradientStop& stop : preset.gradient.stops) {
        // Comparing addresses finds the first stop, so three stops get two commas and none trails.
        out += &stop == preset.gradient.stops.data() ? "\n" : ",\n";
        out += "        {\n            \"couleur\": \"" + ColorToRgbHex(stop.color) +
               "\",\n            \"place\": ";
        if (stop.position) {
            char number[32];
            // Seventeen significant digits bring a double back unchanged: 0.1 is written as
            // 0.10000000000000001.
            std::snprintf(number, sizeof number, "%.17g", *stop.position);
            out += number;
        } else {
            out += "null";
        }
        out += "\n        }";
    }
    out += "\n    ],\n    \"espace\": ";
    out += preset.gradient.space == MixSpace::Oklab ? "\"oklab\"" : "\"srgb\"";
    out += ",\n    \"nom\": ";
    AppendJsonString(out, preset.name);
    out += "\n}\n";
    return out;
}

} // namespace tintomat
