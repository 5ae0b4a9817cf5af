#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// The sentences the window and the web page both show, composed here once so that the two
// editions never say the same thing in different words.

// What the strings list says of the table it shows.
struct TableSummary
{
    std::string_view tableName;         // "war3map.wts"
    std::uint64_t strings = 0;          // in the table
    std::uint64_t withErrors = 0;       // of both
    std::string_view translation;       // the translation shown beside, if any
    bool modified = false;              // edits not saved yet
    std::optional<std::uint64_t> found; // the strings a search found, when one narrows the list
    std::optional<std::uint64_t> shown; // the rows drawn, when fewer than found
    std::uint64_t inlineStrings = 0;    // the map's files hold themselves, listed after the table's
};
// "war3map.wts : 412 chaînes, 3 avec des erreurs — traduction : frFR — modifiée ; 12 trouvées ;
// 10 montrées, affinez la recherche"; with inline strings "war3map.wts : 412 chaînes et 7 en
// ligne, 3 avec des erreurs", the errors counted among both.
std::string TableSummaryLine(const TableSummary& summary);

// The line standing for the problems a list leaves out: "… et 3 autres problèmes".
std::string LeftOutProblemsLine(std::uint64_t leftOut);

// Where the game draws a problem's text, when it is not where the text box has it.
struct DrawnAt
{
    std::uint64_t line = 0;
    std::uint64_t column = 0;
};
// "Erreur, ligne 2, colonne 5 (ligne 3 du jeu, colonne 1) : …"
std::string ProblemLine(std::string_view levelLabel, std::uint64_t line, std::uint64_t column,
                        const std::optional<DrawnAt>& drawn, std::string_view message);

// The workshop's size line: the gradient, the main text it joins, the budget of the kind of
// text (with "pour une infobulle"…) and whether the user's own budget is out of reach.
struct GradientSize
{
    std::uint64_t gradientBytes = 0;
    std::uint64_t wholeBytes = 0;
    std::optional<std::uint64_t> kindBudget;
    std::string_view forKind; // "pour une infobulle"
    bool noSavingHolds = false;
};
std::string GradientSizeLine(const GradientSize& size);

// What bringing a language's table in step with its source did, for the command line and the
// window alike.
struct LocaleSyncCounts
{
    std::uint64_t added = 0;    // strings of the source the language lacked
    std::uint64_t reused = 0;   // of them, another string's translation reused
    std::uint64_t comments = 0; // editor's comments brought over
    std::uint64_t gone = 0;     // strings the source no longer has, kept
};
// "2 chaînes ajoutées (1 traduction reprise), 1 commentaire repris, 0 chaîne que la source n'a
// plus, gardée", or "déjà en phase avec la source"
std::string LocaleSyncLine(const LocaleSyncCounts& counts);

} // namespace tintomat
