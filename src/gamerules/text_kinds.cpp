#include "text_kinds.h"

namespace tintomat {

namespace {

constexpr std::string_view kLevelWords[] = {"erreur", "avertissement", "remarque", "information"};
constexpr std::string_view kLevelLabels[] = {"Erreur", "Avertissement", "Remarque", "Information"};

// The kinds of text in the words of every edition: the command line's name, the lists' label,
// and the words that say whose budget a size is measured against.
struct KindWords
{
    std::string_view name;
    std::string_view label;
    std::string_view forIt;
};

constexpr KindWords kKindWords[] = {
    {"infobulle", "Infobulle (corps, Ubertip)", "pour une infobulle"},
    {"nom", "Nom (unité, objet, capacité)", "pour un nom"},
    {"quete", "Description de quête", "pour une description de quête"},
    {"message", "Message aux joueurs", "pour un message"},
    {"fragment", "Fragment joint à d'autres", "pour un fragment"},
    {"touche", "Touche de raccourci", "pour une touche"},
    {"titre-infobulle", "Titre d'infobulle (Tip)", "pour un titre d'infobulle"},
};

} // namespace

std::string_view LevelWord(ProblemLevel level)
{
    return kLevelWords[static_cast<std::size_t>(level)];
}

std::string_view LevelLabel(ProblemLevel level)
{
    return kLevelLabels[static_cast<std::size_t>(level)];
}

std::optional<ProblemLevel> LevelNamed(std::string_view word)
{
    for (std::size_t i = 0; i < kProblemLevels; ++i) {
        if (kLevelWords[i] == word) {
            return static_cast<ProblemLevel>(i);
        }
    }
    return std::nullopt;
}

std::string_view TextKindName(TextKind kind)
{
    return kKindWords[static_cast<std::size_t>(kind)].name;
}

std::string TextKindNames()
{
    std::string names;
    for (std::size_t i = 0; i < std::size(kTextKinds); ++i) {
        names += i == 0 ? "" : (i + 1 == std::size(kTextKinds) ? " ou " : ", ");
        names += TextKindName(kTextKinds[i]);
    }
    return names;
}

std::string_view TextKindLabel(TextKind kind)
{
    return kKindWords[static_cast<std::size_t>(kind)].label;
}

std::string_view ForTextKind(TextKind kind)
{
    return kKindWords[static_cast<std::size_t>(kind)].forIt;
}

std::optional<TextKind> TextKindNamed(std::string_view name)
{
    for (const TextKind kind : kTextKinds) {
        if (TextKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

// A tooltip of 1024 bytes or more is reported by map makers to crash the game (its title or its
// body: each is a string of its own); names and messages are held in strings of the same size. A
// quest's description is shown cut to its last characters instead (documented for patch 1.32.10),
// and a fragment is only a part of the text that the game will show.
std::optional<std::size_t> ByteBudget(TextKind kind)
{
    switch (kind) {
    case TextKind::Tooltip:
    case TextKind::TooltipTitle:
    case TextKind::Name:
    case TextKind::Message:
        return kGameStringLimit;
    case TextKind::Quest:
    case TextKind::Fragment:
    case TextKind::Hotkey:
        break;
    }
    return std::nullopt;
}

} // namespace tintomat
