#include "level_checks.h"

#include "level_template.h"
#include "objectdata/object_fields.h"
#include "placeholder_checks.h"

#include <algorithm>

namespace tintomat {

namespace {

std::string Joined(const std::vector<TextWord>& words, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += (out.empty() ? "" : " ") + words[i].typed;
    }
    return out;
}

std::string LevelName(int level)
{
    return "niveau " + std::to_string(level);
}

std::optional<std::string_view> UseText(const StringUse& use, std::size_t at,
                                        const StringTable* table, const InlineTextOf& inlineText)
{
    if (!use.number) {
        return inlineText ? inlineText(at, use.text) : use.text;
    }
    if (!table) {
        return std::nullopt;
    }
    const auto index = table->IndexOf(*use.number);
    if (!index) {
        return std::nullopt;
    }
    return table->CurrentText(*index);
}

} // namespace

std::vector<LevelProblem> CheckLevels(const LevelTexts& texts)
{
    std::vector<LevelProblem> problems;
    if (texts.texts.empty()) {
        return problems;
    }
    const auto& [firstLevel, firstText] = *texts.texts.begin();
    const std::vector<TextWord> model = WordsBesideNumbers(firstText);
    for (const auto& [level, text] : texts.texts) {
        const std::string where = LevelName(level) + " : ";
        if (level != firstLevel) {
            const std::vector<TextWord> words = WordsBesideNumbers(text);
            if (words != model) {
                // The stretch between the first and the last word that differ.
                std::size_t head = 0;
                while (head < words.size() && head < model.size() && words[head] == model[head]) {
                    ++head;
                }
                std::size_t tail = 0;
                while (tail < words.size() - head && tail < model.size() - head &&
                       words[words.size() - 1 - tail] == model[model.size() - 1 - tail]) {
                    ++tail;
                }
                const std::string now = Joined(words, head, words.size() - tail);
                const std::string was = Joined(model, head, model.size() - tail);
                problems.push_back({ProblemLevel::Warning, level,
                                    where + "le texte diffère du " + LevelName(firstLevel) +
                                        " par plus que ses nombres : « " + now +
                                        " » au lieu de « " + was + " »"});
            }
        }
        for (const Placeholder& placeholder : FindPlaceholders(text)) {
            if (placeholder.form != Placeholder::Form::Whole ||
                placeholder.object != texts.object || placeholder.number == level ||
                placeholder.number == 0) {
                continue;
            }
            // Only abilities' keys are numbered by level; an upgrade's number its effect.
            const PlaceholderKey* key = KeyOf(ObjectFileKind::Abilities, placeholder.keyName);
            if (key && key->number == PlaceholderKey::Number::Level) {
                problems.push_back(
                    {ProblemLevel::Warning, level,
                     where + "« " +
                         text.substr(placeholder.begin, placeholder.end - placeholder.begin) +
                         " » lit les valeurs du " + LevelName(placeholder.number)});
            }
        }
    }
    for (int level = 1; level <= texts.levels; ++level) {
        if (texts.texts.count(level) == 0) {
            problems.push_back({ProblemLevel::Warning, level,
                                LevelName(level) + " : " + texts.object +
                                    " a ce niveau, et la "
                                    "carte n'a pas de " +
                                    texts.field + " pour lui"});
        }
    }
    std::stable_sort(
        problems.begin(), problems.end(),
        [](const LevelProblem& a, const LevelProblem& b) { return a.objectLevel < b.objectLevel; });
    return problems;
}

std::vector<LevelTexts> MapLevelTexts(const MapStringUses& uses, const StringTable* table,
                                      const ObjectValues& values, const InlineTextOf& inlineText)
{
    std::map<std::pair<std::string, std::string>, LevelTexts> grouped;
    const auto& all = uses.Uses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const StringUse& use = all[i];
        const StringPlace& place = use.place;
        if (place.where != StringPlace::Where::Object || place.editorOnly || place.level <= 0) {
            continue;
        }
        const auto kind = ObjectFileKindOfName(place.file);
        const ObjectField* field = kind ? FieldOfId(*kind, place.fieldId) : nullptr;
        const auto text = UseText(use, i, table, inlineText);
        if (!field || !field->perLevel || !text) {
            continue;
        }
        LevelTexts& texts = grouped[{place.object, place.fieldId}];
        if (texts.object.empty()) {
            texts.object = place.object;
            texts.field = std::string(field->name);
            const MapObject* object = values.Find(place.object);
            texts.levels = object && object->levels ? *object->levels : 0;
        }
        if (texts.texts.emplace(place.level, std::string(*text)).second) {
            texts.numbers.emplace(place.level, use.number);
        }
    }
    std::vector<LevelTexts> out;
    out.reserve(grouped.size());
    for (auto& [key, texts] : grouped) {
        out.push_back(std::move(texts));
    }
    return out;
}

std::vector<UseProblem> MapPlaceholderProblems(const MapStringUses& uses, const StringTable* table,
                                               const ObjectValues& values,
                                               const InlineTextOf& inlineText)
{
    std::vector<UseProblem> problems;
    const auto& all = uses.Uses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const StringUse& use = all[i];
        if (use.place.editorOnly || !use.place.kind) {
            continue;
        }
        const auto text = UseText(use, i, table, inlineText);
        if (!text || !HasPlaceholders(*text)) {
            continue;
        }
        for (PlaceholderProblem& problem : CheckPlaceholders(*text, values)) {
            problems.push_back({problem.level,
                                DescribePlace(use.place) + " : " + std::move(problem.message),
                                use.number, use.number ? std::nullopt : std::optional(i)});
        }
    }
    for (const LevelTexts& texts : MapLevelTexts(uses, table, values, inlineText)) {
        for (LevelProblem& problem : CheckLevels(texts)) {
            const auto number = texts.numbers.find(problem.objectLevel);
            problems.push_back(
                {problem.level,
                 texts.object + ", " + texts.field + ", " + std::move(problem.message),
                 number == texts.numbers.end() ? std::nullopt : number->second, std::nullopt});
        }
    }
    return problems;
}

} // namespace tintomat
