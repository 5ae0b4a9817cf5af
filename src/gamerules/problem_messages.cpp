/*
 * Turns a GameProblem into the French sentence that tells the user about it. ProblemMessage picks
 * the sentence by the problem's kind and fills in what was recorded in `detail` or `color`; size
 * problems go on to SizeMessage, where the kind of text and then the level decide the wording. The
 * functions keep no state and leave the problem as it is, so calls may come in any order.
 */
#include "colorcode/hex_text.h"
#include "game_text.h"

#include <algorithm>
#include <cmath>

namespace tintomat {

namespace {

// Shifts only a to z, so the result does not depend on the locale: "7f" gives "7F".
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

// One decimal, French style: 1,4.
std::string Ratio(double ratio)
{
    // Rounds to whole tenths before splitting, so that a carry reaches the units: 1.37 becomes
    // 13.7, then 14, and reads "1,4". The remainder gives the decimal only for a ratio that is not
    // negative.
    const auto tenths = static_cast<long>(std::floor(ratio * 10 + 0.5));
    return std::to_string(tenths / 10) + ',' + std::to_string(tenths % 10);
}

// The order of the tests matters: hotkeys and quests have no byte budget either, and would get the
// fragment's sentence if the budget were asked first.
std::string SizeMessage(const GameProblem& problem)
{
    const std::string bytes = std::to_string(problem.bytes) + " octets";
    if (OneCharacterOnly(problem.where)) {
        // SizeCheck leaves a hotkey at Told only for exactly one character, so an empty text takes
        // the second sentence, with a count of 0.
        if (problem.level == ProblemLevel::Told) {
            return "taille : un caractère, comme une touche de raccourci le veut";
        }
        return "taille : " + std::to_string(problem.characters) +
               " caractères : une touche de raccourci est un seul caractère, sans code";
    }
    if (problem.where == TextKind::Quest) {
        const std::string shown = std::to_string(kQuestCharactersShown);
        const std::string characters = std::to_string(problem.characters) + " caractères";
        if (problem.level == ProblemLevel::Told) {
            return "taille : " + bytes + ", " + characters + " sur les " + shown +
                   " qu'une quête montre";
        }
        // Reached from 2457 characters on, when the first one is no longer shown.
        return "taille : " + bytes + ", " + characters + " : le jeu ne montre que les " + shown +
               " derniers caractères d'une quête";
    }
    const std::optional<std::size_t> budget = ByteBudget(problem.where);
    if (!budget) {
        return "taille : " + bytes + " (un fragment n'a pas de limite à lui seul)";
    }
    const std::string limit =
        std::to_string(*budget) + " permis " + std::string(ForTextKind(problem.where));
    if (problem.level == ProblemLevel::Told) {
        return "taille : " + bytes + " sur les " + limit;
    }
    // A tooltip of 1024 bytes comes here, against 1023 permitted; one of exactly 1023 is still
    // Told.
    return "taille : " + bytes + ", au-delà des " + limit + " : le jeu peut planter";
}

} // namespace

std::string ProblemMessage(const GameProblem& problem)
{
    switch (problem.kind) {
    case ProblemKind::UnclosedColor:
        if (problem.where == TextKind::Name) {
            return "couleur jamais fermée par « |r » : un nom est placé dans d'autres textes, "
                   "elle s'étendra sur ce qui le suit";
        }
        return "couleur jamais fermée par « |r » : elle s'étend jusqu'à la fin du texte";
    case ProblemKind::ResetWithoutColor:
        return "« |r » sans couleur ouverte : il n'a aucun effet";
    case ProblemKind::MalformedColor:
        return "« |c » n'est pas suivi de huit chiffres hexadécimaux : le jeu l'affiche tel quel";
    case ProblemKind::IgnoredAlpha:
        return "transparence " + Upper(std::string(problem.detail.data(), 2)) +
               " ignorée : le jeu affiche le texte opaque";
    case ProblemKind::PipeBeforeLetter:
        return "« ||" + std::string(1, problem.detail[0]) +
               " » : le jeu affiche une barre puis la lettre, pas un code";
    case ProblemKind::LonePipe: {
        // Reads up to the first NUL, or the whole of `detail` when it is full and has none.
        const std::string next(problem.detail.data(),
                               std::find(problem.detail.begin(), problem.detail.end(), '\0'));
        return (next.empty() ? std::string("« | » seule") : "« |" + next + " »") +
               " : une barre qui n'ouvre aucun code, le jeu l'affiche telle quelle (« |r » ou "
               "« || » voulu ?)";
    }
    case ProblemKind::PipeSeparator:
        return "« | » suivie d'un blanc : le jeu affiche la barre telle quelle";
    case ProblemKind::PipeAtEnd:
        return "« | » à la fin du texte : le jeu affiche la barre";
    case ProblemKind::LineBreakForColor:
        return "« |n » suivi de chiffres hexadécimaux et d'une lettre : le jeu passe à la ligne "
               "et affiche les chiffres, « |c » voulu ?";
    case ProblemKind::ForgottenAlpha: {
        // Quoted in the case the author typed, unlike the alpha above, so that it can be found in
        // the text.
        const std::string digits(problem.detail.data(), 2);
        return "« " + digits +
               " » lu comme la fin de la couleur : un code de six chiffres, où "
               "l'alpha manque ? (« |cff » devant la couleur voulu ?)";
    }
    case ProblemKind::OrphanCode:
        return "« c » et huit chiffres hexadécimaux sans « | » devant : le jeu les affiche tels "
               "quels, la barre du code a sans doute été perdue";
    case ProblemKind::FaintColor: {
        const Rgb c = problem.color;
        std::string hex;
        AppendRgbHex(hex, c);
        return "couleur " + hex + " peu lisible sur le fond sombre des infobulles : contraste de " +
               Ratio(ContrastRatio(c, kTooltipBackground)) + ":1, moins de 2:1";
    }
    case ProblemKind::LineBreakInMessage:
        return "« |n » dans un message aux joueurs : le jeu n'y passe pas à la ligne";
    case ProblemKind::Size:
        return SizeMessage(problem);
    }
    // A kind without a case above ends here with an empty message.
    return {};
}

} // namespace tintomat
