#include "size_check.h"

#include "colorcode/utf8_characters.h"

#include <algorithm>

namespace tintomat {

SizeCheck::SizeCheck(TextKind kind) : kind_(kind)
{
    if (kind_ == TextKind::Quest || OneCharacterOnly(kind_)) {
        starts_.resize(kQuestCharactersShown);
    }
}

void SizeCheck::Keep(std::string_view view, std::size_t base)
{
    // Every budget is the game's limit: only the text's first bytes can hold the place.
    constexpr std::size_t kHead = kGameStringLimit + 4;
    if (base + view.size() > head_.size() && head_.size() < kHead && base <= head_.size()) {
        const std::size_t from = head_.size() - base;
        head_.append(view.substr(from, std::min(view.size() - from, kHead - head_.size())));
    }
}

void SizeCheck::CharacterAt(std::size_t at)
{
    starts_[characters_ % kQuestCharactersShown] = at;
    ++characters_;
}

GameProblem SizeCheck::Problem(std::size_t size) const
{
    GameProblem problem{ProblemKind::Size, ProblemLevel::Told, 1, 1, 0, size};
    problem.where = kind_;
    problem.bytes = size;
    const std::optional<std::size_t> budget = ByteBudget(kind_);
    if (OneCharacterOnly(kind_)) {
        // The game takes the string's first character as the key: anything more, a code
        // among it, is a mistake.
        problem.characters = characters_;
        if (characters_ != 1) {
            problem.level = ProblemLevel::Error;
        }
    } else if (kind_ == TextKind::Quest) {
        problem.characters = characters_;
        if (characters_ > kQuestCharactersShown) {
            // What the game leaves out: the first characters, up to the oldest start kept.
            problem.level = ProblemLevel::Remark;
            problem.end = starts_[characters_ % kQuestCharactersShown];
        }
    } else if (budget && size > *budget) {
        problem.level = ProblemLevel::Error;
        PlaceBeyond(problem, *budget);
    }
    return problem;
}

void SizeCheck::PlaceBeyond(GameProblem& problem, std::size_t budget) const
{
    const std::string_view head = head_;
    std::size_t cut = 0;
    while (cut < head.size()) {
        const std::size_t next = cut + Utf8CharacterLength(head, cut);
        if (next > budget) {
            break;
        }
        if (head[cut] == '\n') {
            ++problem.line;
            problem.column = 1;
        } else {
            ++problem.column;
        }
        cut = next;
    }
    problem.begin = cut;
}

} // namespace tintomat
