#pragma once

#include "game_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// A text's size against the budget of its kind, told last of a reading: for a quest, its
// characters against those the game shows; for the others, its bytes against the budget, with
// the place where what is beyond begins. What it needs of the text is given as the reading
// goes: the text's first bytes, and where each of a quest's characters starts.
class SizeCheck
{
public:
    explicit SizeCheck(TextKind kind);

    // The view of the text that starts at `base`: its bytes up to what the place beyond a
    // budget needs are kept.
    void Keep(std::string_view view, std::size_t base);
    // A quest's character starts at `at`.
    void CharacterAt(std::size_t at);
    // The problem of a text of `size` bytes.
    GameProblem Problem(std::size_t size) const;

private:
    // The part beyond the budget, from the first whole character that does not fit.
    void PlaceBeyond(GameProblem& problem, std::size_t budget) const;

    TextKind kind_;
    std::string head_;
    // Where the last characters start, kQuestCharactersShown of them, oldest first from the
    // count's place.
    std::vector<std::size_t> starts_;
    std::size_t characters_ = 0;
};

} // namespace tintomat
