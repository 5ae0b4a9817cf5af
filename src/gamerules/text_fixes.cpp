/*
 * Repairs the markup mistakes that have one obvious correction. FixCertainProblems reads the text
 * as the game does, asks CertainFix about each problem, then builds a new string, because all
 * places refer to the text as it was.
 */
#include "text_fixes.h"

#include "colorcode/game_markup.h"

namespace tintomat {

std::optional<TextFix> CertainFix(const GameProblem& problem, std::string_view text)
{
    if (problem.end > text.size() || problem.begin >= problem.end) {
        return std::nullopt;
    }
    switch (problem.kind) {
    case ProblemKind::OrphanCode:
        // An empty range inserts: "cff112233" becomes "|cff112233".
        return TextFix{problem.begin, problem.begin, "|"};
    case ProblemKind::LineBreakForColor: {
        // Eight digits: only the letter was wrong; six: the alpha is missing too.
        const std::size_t digits = problem.end - problem.begin - 2;
        // A range of 8 bytes holds six digits: "|n112233" becomes "|cff112233".
        return TextFix{problem.begin, problem.begin + 2, digits == 8 ? "|c" : "|cff"};
    }
    case ProblemKind::ForgottenAlpha:
        return TextFix{problem.begin + 2, problem.begin + 2, "ff"};
    case ProblemKind::PipeBeforeLetter:
        if (IsMarkerLetter(problem.detail[0], 'r') || IsMarkerLetter(problem.detail[0], 'n')) {
            return TextFix{problem.begin, problem.begin + 1, ""};
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

FixedText FixCertainProblems(std::string_view text, TextKind kind)
{
    FixedText result;
    const GameText game = ReadAsTheGame(text, kind);
    std::size_t reached = 0; // fixes never overlap: each starts behind the one before
    for (const GameProblem& problem : game.problems) {
        std::optional<TextFix> fix = CertainFix(problem, text);
        // A fix may start right at `reached`, but not before it: the copying below would otherwise
        // subtract past zero.
        if (!fix || fix->begin < reached) {
            continue;
        }
        reached = fix->end;
        result.fixes.push_back(std::move(*fix));
        result.fixed.push_back(problem);
    }
    std::size_t at = 0;
    for (const TextFix& fix : result.fixes) {
        result.text.append(text.substr(at, fix.begin - at));
        result.text += fix.replacement;
        at = fix.end;
    }
    // With no fix, this copies the whole text.
    result.text.append(text.substr(at));
    return result;
}

} // namespace tintomat
