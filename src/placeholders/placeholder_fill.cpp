#include "placeholder_fill.h"

#include "gamerules/game_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tintomat {

namespace {

// Where a placeholder's level is written, [begin, end) of the text, for one whose key goes by
// level (`found`): only abilities' keys do; an upgrade's number is its effect's.
struct LevelNumber
{
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
};
LevelNumber LevelNumberOf(const Placeholder& placeholder)
{
    if (placeholder.form != Placeholder::Form::Whole || placeholder.number == 0) {
        return {};
    }
    const PlaceholderKey* key = KeyOf(ObjectFileKind::Abilities, placeholder.keyName);
    if (!key || key->number != PlaceholderKey::Number::Level) {
        return {};
    }
    // The key stands behind "<", the object's four characters and the comma.
    const std::size_t keyAt = placeholder.begin + 6;
    return {true, keyAt + placeholder.keyName.size(), keyAt + placeholder.key.size()};
}

} // namespace

std::string UnsetValueNote(std::string_view baseObject)
{
    return "valeur de l'objet d'origine " + std::string(baseObject) +
           ", que la carte ne change pas";
}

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
                            std::optional<int> researchLevel, std::optional<int> atLevel)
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
            const std::size_t from = static_cast<std::size_t>(plain.data() - text.data()) + found;
            filled.spans.push_back({from, from + 2, filled.text.size(), 0});
            filled.text += level;
            filled.spans.back().toEnd = filled.text.size();
            plain.remove_prefix(found + 2);
        }
        filled.text.append(plain);
    };
    for (const Placeholder& typed : FindPlaceholders(text)) {
        appendPlain(text.substr(at, typed.begin - at));
        at = typed.end;
        // Shown at another level: the placeholder as WithPlaceholderLevel writes it.
        const LevelNumber number = atLevel ? LevelNumberOf(typed) : LevelNumber();
        Placeholder placeholder = typed;
        std::string written(text.substr(typed.begin, typed.end - typed.begin));
        if (number.found) {
            placeholder.number = *atLevel;
            placeholder.key = placeholder.keyName + std::to_string(*atLevel);
            written = std::string(text.substr(typed.begin, number.begin - typed.begin)) +
                      std::to_string(*atLevel) +
                      std::string(text.substr(number.end, typed.end - number.end));
        }
        const std::size_t to = filled.text.size();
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
            filled.text += written;
        }
        if (std::string_view(filled.text).substr(to) !=
            text.substr(typed.begin, typed.end - typed.begin)) {
            filled.spans.push_back({typed.begin, typed.end, to, filled.text.size()});
        }
    }
    appendPlain(text.substr(at));
    return filled;
}

FilledPlaces::FilledPlaces(std::string_view text, const FilledText& filled, TextKind kind)
{
    // What the game draws of a piece read on its own is what it draws of it within the text:
    // each piece ends before a "<" or a "%", or at the text's end, where no code is cut.
    const auto drawn = [kind](std::string_view piece) {
        return ReadAsTheGame(piece, kind).shown.size();
    };
    std::size_t at = 0;
    std::size_t shown = 0;
    std::size_t filledShown = 0;
    auto unset = filled.unset.begin();
    for (const FilledSpan& span : filled.spans) {
        const std::size_t before = drawn(text.substr(at, span.from - at));
        shown += before;
        filledShown += before;
        while (unset != filled.unset.end() && unset->begin < span.to) {
            ++unset;
        }
        // A value the map does not set is drawn as three digits.
        const bool asDigits = unset != filled.unset.end() && unset->begin == span.to;
        const std::size_t filledLength =
            asDigits ? 3
                     : drawn(std::string_view(filled.text).substr(span.to, span.toEnd - span.to));
        const std::size_t length = drawn(text.substr(span.from, span.fromEnd - span.from));
        stretches_.push_back({shown, shown + length, filledShown, filledShown + filledLength});
        shown += length;
        filledShown += filledLength;
        at = span.fromEnd;
    }
}

std::size_t FilledPlaces::ShownAt(std::size_t shown) const
{
    const auto behind = std::upper_bound(
        stretches_.begin(), stretches_.end(), shown,
        [](std::size_t place, const Stretch& stretch) { return place < stretch.begin; });
    if (behind == stretches_.begin()) {
        return shown;
    }
    const Stretch& last = *std::prev(behind);
    return shown >= last.end ? shown - last.end + last.filledEnd : last.filledBegin;
}

std::string WithPlaceholderLevel(std::string_view text, int level)
{
    std::string out;
    std::size_t at = 0;
    for (const Placeholder& placeholder : FindPlaceholders(text)) {
        const LevelNumber number = LevelNumberOf(placeholder);
        if (!number.found) {
            continue;
        }
        out.append(text.substr(at, number.begin - at));
        out += std::to_string(level);
        at = number.end;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace tintomat
