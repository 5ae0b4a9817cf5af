#pragma once

#include "game_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A change of a text's bytes [begin, end) into `replacement`.
struct TextFix
{
    std::size_t begin;
    std::size_t end;
    std::string replacement;
};

// The fix of a problem whose intent is certain, for the text it was found in: the pipe a code
// lost put back, "|n" typed for "|c" made "|c" (with "ff" before six digits), a forgotten alpha
// added, "||r" and "||n" made one marker. Nothing for any other problem.
std::optional<TextFix> CertainFix(const GameProblem& problem, std::string_view text);

// The text with every certain fix of its problems, read as `kind`, made; the fixes made, in the
// order of the text, with their places in the text as it was.
struct FixedText
{
    std::string text;
    std::vector<TextFix> fixes;
    std::vector<GameProblem> fixed; // the problems they fixed, in the same order
};
FixedText FixCertainProblems(std::string_view text, TextKind kind = TextKind::Tooltip);

} // namespace tintomat
