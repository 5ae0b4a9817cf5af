#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// How much a problem matters, most first.
enum class ProblemLevel
{
    Error,   // the game shows something the author surely did not mean
    Warning, // likely unintended, possibly deliberate
    Remark,  // a harmless habit
    Told,    // no problem: the size within the budget, which is only told
};

inline constexpr std::size_t kProblemLevels = 3; // the levels of problems, Told aside

// The word for a level, as the compilers' convention writes it: "erreur", "avertissement",
// "remarque"; "information" for what is only told.
std::string_view LevelWord(ProblemLevel level);
// The level as a list of problems heads each line with it: "Erreur", "Avertissement"…
std::string_view LevelLabel(ProblemLevel level);
std::optional<ProblemLevel> LevelNamed(std::string_view word);

// Where a text is shown in the game: it sets the text's budget and the rules that depend on the
// place.
enum class TextKind
{
    Tooltip,      // the default: a tooltip's body (an Ubertip), under its title
    Name,         // of a unit, an item, an ability: put inside other texts
    Quest,        // a quest's description
    Message,      // shown to players by a trigger
    Fragment,     // a piece that triggers join to others
    Hotkey,       // the key of an ability or a unit's order: one character
    TooltipTitle, // a tooltip's title line (a Tip), above its body
};

inline constexpr TextKind kTextKinds[] = {
    TextKind::Tooltip,  TextKind::Name,   TextKind::Quest,       TextKind::Message,
    TextKind::Fragment, TextKind::Hotkey, TextKind::TooltipTitle};

// The kind's name on the command line: "infobulle", "nom", "quete", "message", "fragment",
// "touche", "titre-infobulle".
std::string_view TextKindName(TextKind kind);
std::optional<TextKind> TextKindNamed(std::string_view name);
// Every kind's name, as a refusal lists them: "infobulle, nom, … ou touche".
std::string TextKindNames();
// Its label in the lists of kinds: "Infobulle", "Nom (unité, objet, capacité)"…
std::string_view TextKindLabel(TextKind kind);
// Whose budget a size is measured against: "pour une infobulle"…
std::string_view ForTextKind(TextKind kind);

// The game's limit for one string, in bytes: a longer tooltip is reported to crash the game.
inline constexpr std::size_t kGameStringLimit = 1023;

// The most bytes a text of the kind may hold before the game may crash, the game's limit for
// one string; none for a quest and a fragment.
std::optional<std::size_t> ByteBudget(TextKind kind);

// Whether a text of the kind is one character and nothing more.
inline bool OneCharacterOnly(TextKind kind)
{
    return kind == TextKind::Hotkey;
}

// A quest's description shows only its last characters.
inline constexpr std::size_t kQuestCharactersShown = 2456;

} // namespace tintomat
