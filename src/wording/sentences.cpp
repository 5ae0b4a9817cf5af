/*
 * Composes French status lines by appending fragments to one string. An optional fragment brings
 * its own separator, so leaving it out leaves no stray punctuation. The functions keep no state,
 * and nouns that vary with a count get their form from CountOf.
 */
#include "wording/sentences.h"

#include "wording/french_count.h"

namespace tintomat {

std::string TableSummaryLine(const TableSummary& summary)
{
    std::string said(summary.tableName);
    said += " : " + CountOf(summary.strings, "chaîne", "chaînes");
    // Only the number changes here, as "en ligne" has no plural form: 7 adds " et 7 en ligne", and
    // 0 adds nothing.
    if (summary.inlineStrings > 0) {
        said += " et " + std::to_string(summary.inlineStrings) + " en ligne";
    }
    said += ", " + std::to_string(summary.withErrors) + " avec des erreurs";
    if (!summary.translation.empty()) {
        said += " — traduction : ";
        said += summary.translation;
    }
    if (summary.modified) {
        said += " — modifiée";
    }
    // This tests whether a count was given, not whether it is above zero: a search without results
    // still adds " ; 0 trouvée".
    if (summary.found) {
        said += " ; " + CountOf(*summary.found, "trouvée", "trouvées");
    }
    if (summary.shown) {
        said += " ; " + CountOf(*summary.shown, "montrée", "montrées") + ", affinez la recherche";
    }
    return said;
}

std::string LeftOutProblemsLine(std::uint64_t leftOut)
{
    return "… et " + CountOf(leftOut, "autre problème", "autres problèmes");
}

std::string ProblemLine(std::string_view levelLabel, std::uint64_t line, std::uint64_t column,
                        const std::optional<DrawnAt>& drawn, std::string_view message)
{
    std::string said(levelLabel);
    said += ", ligne " + std::to_string(line) + ", colonne " + std::to_string(column);
    if (drawn) {
        said += " (ligne " + std::to_string(drawn->line) + " du jeu, colonne " +
                std::to_string(drawn->column) + ")";
    }
    said += " : ";
    said += message;
    return said;
}

std::string GradientSizeLine(const GradientSize& size)
{
    std::string said = "Dégradé : " + std::to_string(size.gradientBytes) +
                       " octets ; texte principal : " + std::to_string(size.wholeBytes) + " octets";
    // The words in forKind appear only along with a budget; without one they are ignored.
    if (size.kindBudget) {
        said += " sur les " + std::to_string(*size.kindBudget) + " permis ";
        said += size.forKind;
    }
    if (size.noSavingHolds) {
        said += " — aucune économie ne le fait tenir";
    }
    return said;
}

std::string LocaleSyncLine(const LocaleSyncCounts& counts)
{
    // The reused count needs no test, being a part of added. Once one of these three is above
    // zero, the sentence names all three, zeros included.
    if (counts.added == 0 && counts.comments == 0 && counts.gone == 0) {
        return "déjà en phase avec la source";
    }
    std::string said = CountOf(counts.added, "chaîne ajoutée", "chaînes ajoutées");
    if (counts.reused > 0) {
        said += " (" + CountOf(counts.reused, "traduction reprise", "traductions reprises") + ")";
    }
    return said + ", " + CountOf(counts.comments, "commentaire repris", "commentaires repris") +
           ", " +
           CountOf(counts.gone, "chaîne que la source n'a plus, gardée",
                   "chaînes que la source n'a plus, gardées");
}

} // namespace tintomat
