#include "placeholder_fill.h"

#include "gamerules/game_text.h"

#include <cmath>
#include <cstdio>

namespace tintomat {

std::string FilledText::ForBreaks() const
{
    std::string out;
    std::size_t at = 0;
    for (const UnsetValue& value : unset) {
        out.append(text, at, value.begin - at);
        out += "000";
        at = value.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

std::vector<ShownValue> UnsetAmongShown(const FilledText& filled, TextKind kind)
{
    std::vector<ShownValue> shown;
    if (filled.unset.empty()) {
        return shown;
    }
    const std::string forBreaks = filled.ForBreaks();
    std::size_t shrunk = 0; // how much shorter the keys before it made the text
    for (const UnsetValue& value : filled.unset) {
        const std::size_t at = value.begin - shrunk;
        shrunk += (value.end - value.begin) - 3;
        // What the game draws before the value: a tooltip's few placeholders make this cheap.
        const std::size_t begin =
            ReadAsTheGame(std::string_view(forBreaks).substr(0, at), kind).shown.size();
        shown.push_back({begin, begin + 3, filled.text.substr(value.begin, value.end - value.begin),
                         value.baseObject});
    }
    return shown;
}

std::string WriteValue(double number, char modifier)
{
    if (modifier == '%') {
        number *= 100;
    }
    const double rounded = std::round(number * 1000) / 1000;
    char buffer[64];
    if (modifier == '.') {
        std::snprintf(buffer, sizeof buffer, "%.1f", std::trunc(rounded * 10) / 10);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(rounded));
    }
    std::string out(buffer);
    return out == "-0" ? "0" : out == "-0.0" ? "0.0" : out;
}

FilledText FillPlaceholders(std::string_view text, const ObjectValues& values,
                            std::optional<int> researchLevel)
{
    using State = PlaceholderValue::State;
    FilledText filled;
    filled.text.reserve(text.size());
    std::size_t at = 0;
    auto appendPlain = [&](std::string_view plain) {
        if (!researchLevel) {
            filled.text.append(plain);
            return;
        }
        const std::string level = std::to_string(*researchLevel);
        for (std::size_t found = plain.find("%d"); found != std::string_view::npos;
             found = plain.find("%d")) {
            filled.text.append(plain.substr(0, found));
            filled.text += level;
            plain.remove_prefix(found + 2);
        }
        filled.text.append(plain);
    };
    for (const Placeholder& placeholder : FindPlaceholders(text)) {
        appendPlain(text.substr(at, placeholder.begin - at));
        at = placeholder.end;
        const PlaceholderValue value = values.ValueOf(placeholder);
        switch (value.state) {
        case State::Set:
            filled.text += WriteValue(value.number, placeholder.modifier);
            break;
        case State::BeyondLevels:
            filled.text += '0';
            break;
        // An object the map does not know is drawn as a value it does not set: a text pasted
        // without its map, or naming an object the checks tell of.
        case State::Unset:
        case State::UnknownObject: {
            UnsetValue unset{filled.text.size(), 0, value.baseObject};
            filled.text += placeholder.key;
            unset.end = filled.text.size();
            filled.unset.push_back(std::move(unset));
            break;
        }
        default:
            filled.text.append(text.substr(placeholder.begin, placeholder.end - placeholder.begin));
        }
    }
    appendPlain(text.substr(at));
    return filled;
}

std::string WithPlaceholderLevel(std::string_view text, int level)
{
    std::string out;
    std::size_t at = 0;
    for (const Placeholder& placeholder : FindPlaceholders(text)) {
        if (placeholder.form != Placeholder::Form::Whole || placeholder.number == 0) {
            continue;
        }
        // Only abilities' keys are numbered by level; an upgrade's number is its effect's.
        const PlaceholderKey* key = KeyOf(ObjectFileKind::Abilities, placeholder.keyName);
        if (!key || key->number != PlaceholderKey::Number::Level) {
            continue;
        }
        const std::size_t keyAt = placeholder.begin + 6;
        const std::size_t numberAt = keyAt + placeholder.keyName.size();
        out.append(text.substr(at, numberAt - at));
        out += std::to_string(level);
        at = keyAt + placeholder.key.size();
    }
    out.append(text.substr(at));
    return out;
}

} // namespace tintomat
