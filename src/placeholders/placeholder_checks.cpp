/*
 * Turns what ValueOf finds about each placeholder of a text into French messages for the map's
 * author. The placeholder's form is judged first, and only a whole one is looked up among the
 * map's objects. Each placeholder gives one problem at most, so the list follows the order in
 * which FindPlaceholders returns them.
 */
#include "placeholder_checks.h"

#include "placeholder_fill.h"
#include "wording/french_count.h"

#include <cmath>

namespace tintomat {

namespace {

// The article is part of the word, as it goes straight behind "est" in a message.
std::string_view KindWord(ObjectFileKind kind)
{
    switch (kind) {
    case ObjectFileKind::Abilities:
        return "une capacité";
    case ObjectFileKind::Units:
        return "une unité";
    case ObjectFileKind::Items:
        return "un objet";
    case ObjectFileKind::Upgrades:
        return "une amélioration";
    case ObjectFileKind::Buffs:
        return "un effet";
    case ObjectFileKind::Destructibles:
        return "un destructible";
    case ObjectFileKind::Doodads:
        return "un élément de décor";
    }
    // Reached only by a value outside the enum, as each kind above returns.
    return "un objet";
}

std::string Quoted(std::string_view text)
{
    return "« " + std::string(text) + " »";
}

} // namespace

std::vector<PlaceholderProblem> CheckPlaceholders(std::string_view text, const ObjectValues& values)
{
    using State = PlaceholderValue::State;
    std::vector<PlaceholderProblem> problems;
    for (const Placeholder& placeholder : FindPlaceholders(text)) {
        const std::string typed =
            Quoted(text.substr(placeholder.begin, placeholder.end - placeholder.begin));
        // Holds the current placeholder by reference, so it serves only within this turn of the
        // loop.
        auto add = [&](ProblemLevel level, std::string message) {
            problems.push_back({level, placeholder.begin, placeholder.end, std::move(message)});
        };
        // In the cases below `continue` goes on to the next placeholder, while the `break` of a
        // whole one leads to the lookup.
        switch (placeholder.form) {
        case Placeholder::Form::Unclosed:
            add(ProblemLevel::Error,
                typed + " n'est pas fermé par « > » : le jeu l'écrit tel quel");
            continue;
        case Placeholder::Form::BadKey:
            add(ProblemLevel::Error, typed + " : la clé doit être des lettres suivies d'un "
                                             "nombre ; le jeu l'écrit tel quel");
            continue;
        case Placeholder::Form::BadModifier:
            add(ProblemLevel::Error, typed + " : après la clé, le jeu ne lit que « ,% » ou « ,. »");
            continue;
        case Placeholder::Form::Whole:
            break;
        }
        const PlaceholderValue value = values.ValueOf(placeholder);
        // Looked up again because the value does not carry the object, whose kind and level count
        // the messages need.
        const MapObject* object = values.Find(placeholder.object);
        switch (value.state) {
        case State::UnknownObject:
            add(ProblemLevel::Error, typed + " : la carte n'a pas d'objet " + placeholder.object +
                                         ", et ce n'est pas l'identifiant d'un objet du jeu");
            break;
        case State::UnknownKey:
            // The kind has the key, so the number is at fault: missing, typed on a key that takes
            // none, or too high, such as 3 for a weapon.
            if (object && value.key) {
                add(ProblemLevel::Error, typed + " : la clé " + std::string(value.key->name) +
                                             (placeholder.number == 0 ? " doit finir par son numéro"
                                                                      : " n'a pas ce numéro"));
            } else if (object) {
                add(ProblemLevel::Error, typed + " : " + placeholder.object + " est " +
                                             std::string(KindWord(object->kind)) +
                                             ", qui n'a pas de clé " + placeholder.keyName);
            } else {
                // Here the id looks like one of the game's, so its kind is not known and the
                // message can't name it.
                add(ProblemLevel::Error,
                    typed + " : aucun objet n'a de clé " + placeholder.keyName);
            }
            break;
        case State::BeyondLevels:
            // ValueOf gives this state only after finding the object with its level count set, so
            // both can be read here.
            add(ProblemLevel::Error,
                typed + " : " + placeholder.object + " n'a que " +
                    CountOf(static_cast<std::size_t>(*object->levels), "niveau", "niveaux") +
                    " ; le jeu écrit 0");
            break;
        case State::Set:
            // 0.25 would be written 0, and 25 with "%". An exact 0 loses nothing, a whole-number
            // field has no fraction to lose, and a placeholder with a modifier is left alone.
            if (value.real && placeholder.modifier == '\0' && value.number != 0 &&
                std::fabs(value.number) < 1) {
                add(ProblemLevel::Warning,
                    typed + " vaut moins de 1 : le jeu écrit 0 ; avec « ,% » il écrirait " +
                        WriteValue(value.number, '%'));
            }
            break;
        // An unset value is no mistake, as it is the game's own. Malformed does not come this far:
        // ValueOf gives it only for the forms already dealt with above.
        case State::Unset:
        case State::Malformed:
            break;
        }
    }
    return problems;
}

} // namespace tintomat
