// A translated string table against its source: each problem from a pair of tables the test
// writes, both ways round where it has two.
#include "stringtable/translation_check.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tintomat;

namespace {

// One string of a table, kept an aggregate so that a case can give number, field and text, in that
// order, between braces.
struct Entry
{
    // Pairs a string with its counterpart: in the case "missing" the source has 1 and 2, the
    // translation has 1, and 2 is the one reported.
    std::size_t number;
    std::string field; // "Tip", "Hotkey"…, or none
    std::string text;
};

// Writes the entries, in the order given, as the text of a strings file for StringTable to read,
// so the tests go through the real parsing. {1, "", "Feu"} becomes the lines "STRING 1", "{",
// "Feu", "}" and a blank one, each ended by "\r\n".
std::string Table(const std::vector<Entry>& entries)
{
    std::string file;
    for (const Entry& entry : entries) {
        file += "STRING " + std::to_string(entry.number) + "\r\n";
        // Without a field the comment line is left out altogether, which puts the body one line
        // higher in the file.
        if (!entry.field.empty()) {
            // The object is the same for every entry, so the Tip and the Hotkey of one case both
            // name A0B3, as the case about the hotkey needs.
            file += "// Abilities: A0B3 (Boule), " + entry.field + " (" + entry.field + ")\r\n";
        }
        file += "{\r\n" + entry.text + "\r\n}\r\n\r\n";
    }
    return file;
}

// "level: message" of every problem found.
std::vector<std::string> Found(const std::vector<Entry>& source,
                               const std::vector<Entry>& translation)
{
    // Both tables are named here so that they outlive the check and the loop over its problems.
    const StringTable from(Table(source));
    const StringTable to(Table(translation));
    // The source goes first: the other way round, a string missing from the translation would
    // count as one found only there. Every case is checked as a Tooltip, whatever its field says.
    const TranslationCheck check(from, to, TextKind::Tooltip);
    std::vector<std::string> found;
    for (const TableProblem& problem : check.Problems()) {
        // Copied into a string of its own, since the check and its problems end with this
        // function. The level comes first, so a case that expects "erreur: " fails if the same
        // message comes as a warning.
        found.push_back(std::string(LevelWord(problem.level)) + ": " + problem.message);
    }
    return found;
}

// True when some line begins with `start`; other problems beside it do not matter. An empty
// `start` would match any line, so a case that expects no problem must not be asked here.
bool Has(const std::vector<std::string>& found, const std::string& start)
{
    // Searching backwards from position 0 can match nowhere but at the very start of the line, so
    // a message that merely contains the words does not count.
    return std::any_of(found.begin(), found.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

} // namespace

TEST(TranslationCheck, EachProblemOfATranslation)
{
    // Colors are expected without their first two digits and in capitals: "|cff00ff00" is named
    // 00FF00. A placeholder that changed is one problem that names both sides, the one missing and
    // the one added.
    const struct
    {
        const char* name;
        std::vector<Entry> source;
        std::vector<Entry> translation;
        std::string expected; // the start of one problem; empty: none at all
    } cases[] = {
        {"translated", {{1, "Tip", "Fire ball"}}, {{1, "Tip", "Boule de feu"}}, ""},
        {"missing",
         {{1, "", "Fire"}, {2, "", "Ice"}},
         {{1, "", "Feu"}},
         "erreur: la chaîne 2 de la source manque à la traduction"},
        {"only in the translation",
         {{1, "", "Fire"}},
         {{1, "", "Feu"}, {7, "", "Glace"}},
         "remarque: la chaîne 7 n'est que dans la traduction"},
        {"not translated",
         {{1, "", "Fire |cffff0000ball|r"}},
         {{1, "", "Fire ball"}},
         "avertissement: pas traduite"},
        {"numbers are no words", {{1, "", "12 / 15"}}, {{1, "", "12 / 15"}}, ""},
        {"a color more",
         {{1, "", "a |cffffcc00b|r"}},
         {{1, "", "|cff00ff00a|r |cffffcc00b|r"}},
         "avertissement: codes de couleur différents : source FFCC00 ; traduction 00FF00 FFCC00"},
        {"a color less",
         {{1, "", "|cff00ff00a|r |cffffcc00b|r"}},
         {{1, "", "a |cffffcc00b|r"}},
         "avertissement: codes de couleur différents"},
        {"colors in another order",
         {{1, "", "|cffff0000a|r |cff0000ffb|r"}},
         {{1, "", "|cff0000ffb|r |cffff0000a|r"}},
         "avertissement: codes de couleur différents"},
        {"one case or the other", {{1, "", "|cffFFcc00Or|r"}}, {{1, "", "|cFFffCC00Gold|r"}}, ""},
        {"a line break more",
         {{1, "", "a|nb"}},
         {{1, "", "a|nb|nc"}},
         "avertissement: « |n » différents : 1 dans la source, 2"},
        {"a line break less",
         {{1, "", "a|nb|nc"}},
         {{1, "", "a b c"}},
         "avertissement: « |n » différents : 2 dans la source, 0"},
        {"a reset left out",
         {{1, "", "|cffffcc00Or|r et"}},
         {{1, "", "|cffffcc00Gold and"}},
         "avertissement: « |r » oublié"},
        {"a placeholder left out",
         {{1, "", "Deals <A0B3,DataA1> damage"}},
         {{1, "", "Inflige des dégâts"}},
         "erreur: ce que le jeu remplace diffère : <A0B3,DataA1> manque à la traduction"},
        {"a placeholder added",
         {{1, "", "Inflige des dégâts"}},
         {{1, "", "Inflige <A0B3,DataA1> dégâts"}},
         "erreur: ce que le jeu remplace diffère"},
        {"a placeholder changed",
         {{1, "", "Lasts <AHbz,Dur1> s"}},
         {{1, "", "Dure <AHbz,Dur2> s"}},
         "erreur: ce que le jeu remplace diffère : <AHbz,Dur1> manque à la traduction ; "
         "<AHbz,Dur2> n'est pas dans la source"},
        {"a research's %d",
         {{1, "Researchubertip", "Level %d"}},
         {{1, "Researchubertip", "Niveau"}},
         "erreur: ce que le jeu remplace diffère : %d"},
        {"the hotkey in that language",
         {{1, "Tip", "|cffffcc00F|rire"}, {2, "Hotkey", "F"}},
         {{1, "Tip", "|cffffcc00F|reu"}, {2, "Hotkey", "E"}},
         "avertissement: la lettre mise en valeur, F, n'est pas le raccourci, E"},
        {"a translation over its budget",
         {{1, "Ubertip", "Short"}},
         {{1, "Ubertip", std::string(1100, 'x')}},
         "erreur: taille : 1100 octets"},
        {"cyrillic letters left in french",
         {{1, "", "Огненный шар"}},
         {{1, "", "Boule de feu шар"}},
         "avertissement: des lettres de la source sont restées : « шар » (cyrillique) dans une "
         "traduction en latin"},
        {"chinese letters left in french",
         {{1, "", "火球术"}},
         {{1, "", "Boule de feu 火球"}},
         "avertissement: des lettres de la source sont restées : « 火球 » (chinois)"},
        {"english left in russian",
         {{1, "", "Fire ball"}},
         {{1, "", "Огненный ball"}},
         "avertissement: des lettres de la source sont restées : « ball » (latin) dans une "
         "traduction en cyrillique"},
        {"what the game fills in is no one's words",
         {{1, "", "Deals <A0B3,DataA1> damage"}},
         {{1, "", "Наносит <A0B3,DataA1> урона"}},
         ""},
        {"japanese writes with chinese characters",
         {{1, "", "火球术"}},
         {{1, "", "ファイアボールの火"}},
         ""},
        {"a single letter is no word", {{1, "", "Огонь"}}, {{1, "", "Feu (О)"}}, ""},
        {"editor-only fields are no one's business",
         {{1, "EditorSuffix", "(old)"}},
         {{1, "EditorSuffix", "(old)"}},
         ""},
    };
    // The checks in this loop are EXPECT, not ASSERT, so a case that fails does not hide those
    // after it.
    for (const auto& c : cases) {
        const std::vector<std::string> found = Found(c.source, c.translation);
        // The two kinds of case differ in strictness: an empty `expected` allows no problem of any
        // level, while the others ask for one that starts as given and tolerate more.
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.name << ": " << (found.empty() ? "" : found[0]);
        } else {
            // When this fails the list may be empty, and found[0] must not be read then. Only the
            // first problem found is printed, even if there were several.
            EXPECT_TRUE(Has(found, c.expected))
                << c.name << ": " << (found.empty() ? "nothing" : found[0]);
        }
    }
}

// The first string is translated without fault and the second loses its placeholder, so a problem
// put on the wrong string shows.
TEST(TranslationCheck, ProblemsAreAtTheirPlaceInTheTranslation)
{
    const StringTable source(Table({{1, "", "Fire"}, {2, "", "<A000,DataA1>"}}));
    const StringTable translation(Table({{1, "", "Feu"}, {2, "", "rien"}}));
    const TranslationCheck check(source, translation, TextKind::Tooltip);
    // ASSERT, since the next line reads the first problem and must not run on an empty list.
    ASSERT_EQ(check.Problems().size(), 1u);
    const TableProblem& problem = check.Problems()[0];
    // The line is taken from the parsed translation rather than written as a number, so the layout
    // Table() gives the file can change without breaking this.
    EXPECT_EQ(problem.line, translation.Strings()[1].bodyLine);
    EXPECT_EQ(problem.number, 2u);
    // The rows go by position from 0, not by string number: string 2 is row 1, with its one
    // problem, and string 1 is row 0, with none.
    EXPECT_EQ(check.Parity()[1][0], 1u);
    EXPECT_EQ(check.Parity()[0][0], 0u);
}
