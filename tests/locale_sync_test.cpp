// A language's table brought in step with its source, on tables the tests write: strings added,
// gone, comments changed; every other byte as it was.
#include "stringtable/locale_sync.h"

#include <gtest/gtest.h>
#include <string>

using namespace tintomat;

namespace {

const char* const kSource =
    "STRING 1\r\n// Units: H042 (Mouton), Tip (Tooltip)\r\n{\r\nSheep\r\n}\r\n"
    "STRING 2\r\n{\r\nDeals 50 damage\r\n}\r\n"
    "STRING 3\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nBall\r\n}"
    "\r\n"
    "STRING 5\r\n{\r\nDeals 75 damage\r\n}\r\n"
    "STRING 6\r\n// Quests: new\r\n{\r\nTwo\r\nlines\r\n}\r\n";

} // namespace

TEST(LocaleSync, AddsWhatTheSourceHasBringsItsCommentsAndKeepsTheRest)
{
    const std::string locale = "\xEF\xBB\xBFSTRING 1\r\n// Units: H042 (old), Tip (Tooltip)\r\n"
                               "// a second line\r\n{\r\nMouton\r\n}\r\n\r\n"
                               "STRING 2\r\n{Inflige 50 dégâts}\r\n\r\n"
                               "STRING 3\r\n{\r\nBoule\r\n}\r\n\r\n"
                               "STRING 4\r\n{\r\nAncienne\r\n}";
    const LocaleSync sync = SynchronizeLocale(StringTable(kSource), StringTable(locale));
    EXPECT_EQ(sync.file, "\xEF\xBB\xBFSTRING 1\r\n// Units: H042 (Mouton), Tip (Tooltip)\r\n"
                         "{\r\nMouton\r\n}\r\n\r\n"
                         "STRING 2\r\n{Inflige 50 dégâts}\r\n\r\n"
                         "STRING 3\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nBoule\r\n}"
                         "\r\n\r\n"
                         "STRING 4\r\n{\r\nAncienne\r\n}\r\n"
                         "STRING 5\r\n{\r\nInflige 75 dégâts\r\n}\r\n\r\n"
                         "STRING 6\r\n// Quests: new\r\n{\r\nTwo\r\nlines\r\n}\r\n\r\n");
    EXPECT_EQ(sync.added, 2U);
    EXPECT_EQ(sync.reused, 1U);
    EXPECT_EQ(sync.comments, 2U);
    EXPECT_EQ(sync.gone, 1U);
    const std::vector<std::string> said = {
        "chaîne 1 : commentaire repris de la source",
        "chaîne 3 : commentaire repris de la source",
        "chaîne 4 : la source ne l'a plus : gardée",
        "chaîne 5 : ajoutée, la traduction de la chaîne 2 reprise (revue : seuls les nombres ont "
        "changé)",
        "chaîne 6 : ajoutée, le texte de la source, à traduire",
    };
    EXPECT_EQ(sync.said, said);
    // Read back: the game gets what was meant.
    const StringTable read(sync.file);
    EXPECT_TRUE(read.Notices().empty());
    EXPECT_EQ(read.Text(*read.IndexOf(6)), "Two\r\nlines");
    EXPECT_EQ(read.Comments(*read.IndexOf(1)).size(), 1U);

    // Once in step, nothing more to do: the same bytes.
    const LocaleSync again = SynchronizeLocale(StringTable(kSource), read);
    EXPECT_FALSE(again.Changed());
    EXPECT_EQ(again.file, sync.file);
}

// A table whose lines end with LF gets its new entries so; a string the source's words still
// hold gives nothing to reuse.
TEST(LocaleSync, NewEntriesFollowTheTablesLineEnds)
{
    const std::string locale = "STRING 2\n{\nDeals 50 damage\n}\n";
    const LocaleSync sync = SynchronizeLocale(
        StringTable("STRING 2\r\n{\r\nDeals 50 damage\r\n}\r\nSTRING 5\r\n{\r\nDeals 75 "
                    "damage\r\nnow\r\n}\r\n"),
        StringTable(locale));
    EXPECT_EQ(sync.file, locale + "STRING 5\n{\nDeals 75 damage\nnow\n}\n\n");
    EXPECT_EQ(sync.reused, 0U);
    const StringTable read(sync.file);
    EXPECT_EQ(read.Text(*read.IndexOf(5)), "Deals 75 damage\r\nnow");
}
