/*
 * Turns texts between the map's CR LF and the PO file's LF, and says in French why a text cannot
 * make the passage. PoRefusal looks at the bytes a PO file can hold; TranslationRefusal works on
 * texts in the map's form, first on placeholders, then on the errors the game's reading finds.
 */
#include "po_text.h"

#include "colorcode/utf8_characters.h"
#include "gamerules/game_text.h"
#include "translation_check.h"

#include <cstdio>
#include <vector>

namespace tintomat {

namespace {

// The errors the game would show in a text, the size aside.
std::vector<std::string> MarkupErrors(std::string_view text, TextKind kind)
{
    std::vector<std::string> errors;
    for (const GameProblem& problem : ReadAsTheGame(text, kind).problems) {
        if (problem.level == ProblemLevel::Error && problem.kind != ProblemKind::Size) {
            errors.push_back(ProblemMessage(problem));
        }
    }
    return errors;
}

} // namespace

std::string ForPo(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A CR goes only with the LF behind it; one alone stays in the text.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string ForMap(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        // Each LF gets a CR, even one that has it already, so the text must come in PO form.
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::optional<Refusal> PoRefusal(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return Refusal{"son texte a un octet nul (à l'octet " + std::to_string(nul + 1) +
                       "), qu'un fichier PO ne peut pas porter : il y serait coupé"};
    }
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // A byte of 0x80 or more that counts as a character of length 1 belongs to no valid
        // sequence, since those take two bytes or more.
        if (byte >= 0x80 && Utf8CharacterLength(text, at) == 1) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            return Refusal{"son texte n'est pas de l'UTF-8 valide (l'octet " + std::string(hex) +
                           ", à l'octet " + std::to_string(at + 1) +
                           ") : un fichier PO est en UTF-8"};
        }
    }
    return std::nullopt;
}

std::optional<Refusal> TranslationRefusal(std::string_view source, std::string_view text,
                                          TextKind kind)
{
    if (std::optional<Refusal> broken = PlaceholderRefusal(source, text)) {
        return broken;
    }
    const std::vector<std::string> errors = MarkupErrors(text, kind);
    // Counts are compared: a source with one error allows a translation one too, but not two.
    // Being more than a count also means `errors` is not empty when front() is read.
    if (errors.size() > MarkupErrors(source, kind).size()) {
        return Refusal{"ses codes cassent : " + errors.front()};
    }
    return std::nullopt;
}

} // namespace tintomat
