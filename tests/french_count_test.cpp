/*
 * Checks how a count is worded in French: the digits without grouping, then the form passed for 0
 * and 1 or the one passed for 2 up to the largest 64-bit value.
 */
#include "wording/french_count.h"

#include <gtest/gtest.h>

namespace {

TEST(FrenchCount, ZeroAndOneTakeTheSingularEveryOtherCountThePlural)
{
    struct Case
    {
        std::uint64_t count;
        const char* said;
    } const cases[] = {
        {0, "0 chaîne traduite"},
        {1, "1 chaîne traduite"},
        {2, "2 chaînes traduites"},
        {1000000, "1000000 chaînes traduites"},
        {18446744073709551615ULL, "18446744073709551615 chaînes traduites"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tintomat::CountOf(c.count, "chaîne traduite", "chaînes traduites"), c.said);
    }
}

} // namespace
