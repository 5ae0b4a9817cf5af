// A map's string table read and written back: every shape tools write, byte for byte, and only
// the edited bodies anew; the strings' fields and their kinds of text.
#include "stringtable/string_fields.h"
#include "stringtable/string_table.h"
#include "stringtable/table_check.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintomat {
namespace {

// A table in one of the shapes tools write: its entries joined by `lineEnd`, or by each line's
// own end when the ends are mixed.
std::string TableOf(const std::vector<std::string>& lines, const std::string& lineEnd, bool bom,
                    bool finalLineEnd, bool mixed = false)
{
    // The byte order mark stands before the first line without making a line of its own, so line
    // numbers are the same with it or without.
    std::string out = bom ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || finalLineEnd) {
            // With mixed ends `lineEnd` plays no part: the lines at 0, 3, 6 and so on end with LF,
            // the others with CR LF, so one entry can hold both. The last line has an end only
            // when `finalLineEnd` asks for it.
            out += mixed ? (i % 3 == 0 ? "\n" : "\r\n") : lineEnd;
        }
    }
    return out;
}

// Seven entries, each with its own shape: a body of two lines, a number with leading zeros, an
// empty body, a body between braces on one line, then on two, a line that starts with "}" without
// ending the body, and a number already used. The closing brace of STRING 6 has blanks behind it.
// Another test expects these entries at fixed lines, so a line added here shifts its numbers.
const std::vector<std::string> kEntries = {
    "STRING 1",
    "// Units: H042 (Changling), Ubertip (Tooltip - Extended)",
    "{",
    "Transforme |cffffcc00l'unité|r en mouton.",
    "Dure 5 secondes.",
    "}",
    "",
    "STRING 0002",
    "// Войска: h01R (Fire Archer), Tip (Подсказка: краткая (utip))",
    "{",
    "Лучник",
    "}",
    "STRING 3",
    "// 技能: A0B3 (…), Researchubertip (提示工具 - 研究 - 扩展[aub1])",
    "{",
    "}",
    "",
    "",
    "STRING 4",
    "{Compact sur une ligne}",
    "STRING 5",
    "{Compact sur",
    "deux lignes}",
    "STRING 6",
    "{",
    "} ce n'est pas la fin",
    "}  ",
    "STRING 2",
    "{",
    "Le second 2",
    "}",
};

// Goes through 16 combinations of line end, mark, final line end and mixed ends. In each, the
// table is first written back untouched, then each of the seven strings is edited alone, and the
// result is compared byte by byte around the body and read again.
TEST(StringTable, EveryShapeIsWrittenBackByteForByte)
{
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        for (const bool bom : {false, true}) {
            for (const bool finalLineEnd : {false, true}) {
                for (const bool mixed : {false, true}) {
                    const std::string file = TableOf(kEntries, lineEnd, bom, finalLineEnd, mixed);
                    const StringTable table(file);
                    ASSERT_EQ(table.Strings().size(), 7U);
                    EXPECT_EQ(table.Written(), file);
                    // One edit: only that body is new, every other byte is as it was.
                    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
                        // A new table for each edit, so that the bytes around one body are not
                        // touched by the edit before it.
                        StringTable edited(file);
                        ASSERT_EQ(edited.Edit(i, "Nouveau\r\ntexte"), std::nullopt);
                        const std::string written = edited.Written();
                        const TableString& entry = table.Strings()[i];
                        // In a compact entry the braces touch the body, and the edit is free to
                        // write them anew: the comparison stops before the "{" and starts again
                        // after the "}". In the other form the brace lines must stay as they were.
                        const std::size_t from =
                            entry.compact ? entry.bodyBegin - 1 : entry.bodyBegin;
                        EXPECT_EQ(written.substr(0, from), file.substr(0, from)) << i;
                        // The end is counted from the back of the file, as the new body has
                        // another length. In a file of 100 bytes whose body ends at 80, the last
                        // 20 bytes must be found again at the end of what is written.
                        const std::size_t tail = file.size() - entry.bodyEnd;
                        EXPECT_EQ(written.substr(written.size() - tail + (entry.compact ? 1 : 0)),
                                  file.substr(entry.bodyEnd + (entry.compact ? 1 : 0)))
                            << i;
                        // Equal bytes around the body do not prove that the body itself is well
                        // formed. Reading the result again does: the number of strings is the
                        // same, the edited one gives the new text, and the others give theirs.
                        const StringTable again(written);
                        ASSERT_EQ(again.Strings().size(), table.Strings().size()) << i;
                        for (std::size_t j = 0; j < again.Strings().size(); ++j) {
                            // The text comes back with CR LF even from a file whose lines end with
                            // LF: a string's text has one form of line end, whatever the file
                            // uses.
                            EXPECT_EQ(again.Text(j), j == i ? "Nouveau\r\ntexte" : table.Text(j))
                                << i << " " << j;
                        }
                    }
                }
            }
        }
    }
}

TEST(StringTable, ReadsEachEntryAndTellsWhatItsFormDoesNotSay)
{
    const std::string file = TableOf(kEntries, "\r\n", true, true);
    const StringTable table(file);
    const struct
    {
        // The number as a value: "0002" in the file is 2 here, which is why the later STRING 2
        // repeats it.
        std::size_t number;
        // Lines are joined by CR LF, and the line end before the closing brace is no part of the
        // text.
        const char* text;
        // The line of the entry's "STRING", counted from 1.
        std::size_t line;
        // The line where the text starts. For STRING 1 that is 4, behind the comment and the "{";
        // for a compact entry it is the line of the "{" itself; for the empty STRING 3 it is the
        // line of its "}".
        std::size_t bodyLine;
        bool compact;
        // Set on the later entry of a number, not on the first.
        bool repeated;
    } expected[] = {
        {1, "Transforme |cffffcc00l'unité|r en mouton.\r\nDure 5 secondes.", 1, 4, false, false},
        {2, "Лучник", 8, 11, false, false},
        {3, "", 13, 16, false, false},
        {4, "Compact sur une ligne", 19, 20, true, false},
        {5, "Compact sur\r\ndeux lignes", 21, 22, true, false},
        {6, "} ce n'est pas la fin", 24, 26, false, false},
        {2, "Le second 2", 28, 30, false, true},
    };
    // Both sides are indexed below, so a different count has to stop the test here.
    ASSERT_EQ(table.Strings().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TableString& entry = table.Strings()[i];
        EXPECT_EQ(entry.number, expected[i].number) << i;
        EXPECT_EQ(table.Text(i), expected[i].text) << i;
        EXPECT_EQ(entry.line, expected[i].line) << i;
        EXPECT_EQ(entry.bodyLine, expected[i].bodyLine) << i;
        EXPECT_EQ(entry.compact, expected[i].compact) << i;
        EXPECT_EQ(entry.repeated, expected[i].repeated) << i;
    }
    EXPECT_EQ(table.IndexOf(2), 1U); // the game takes the first
    EXPECT_EQ(table.LineEnd(), "\r\n");
    // One notice is for the "}" line kept inside STRING 6, the other for the second STRING 2. The
    // leading zeros, the empty body, the compact forms and the blanks behind a closing brace are
    // ordinary and bring none.
    ASSERT_EQ(table.Notices().size(), 2U);
    EXPECT_EQ(table.Notices()[0].kind, TableNotice::Kind::BraceInBody);
    EXPECT_EQ(table.Notices()[0].line, 26U);
    EXPECT_EQ(table.Notices()[1].kind, TableNotice::Kind::Repeated);
    EXPECT_EQ(table.Notices()[1].number, 2U);

    // Lines of no entry are told and kept; a body the file ends inside is no string to edit.
    const std::string odd = "STRING 1\n{\na\n}\nDu texte perdu\nSTRING 2\n{\nsans fin";
    // The stray text is the fifth line; STRING 2 has its opening brace but the file stops before a
    // closing one.
    StringTable broken(odd);
    ASSERT_EQ(broken.Strings().size(), 2U);
    EXPECT_EQ(broken.Notices()[0].kind, TableNotice::Kind::NotAnEntry);
    EXPECT_EQ(broken.Notices()[0].line, 5U);
    EXPECT_EQ(broken.Notices()[1].kind, TableNotice::Kind::Unended);
    EXPECT_FALSE(broken.Strings()[1].ended);
    // Edit gives nothing when it succeeds and the refusal otherwise. The next expectation shows
    // that a refused edit leaves the table as it was, stray line included.
    EXPECT_NE(broken.Edit(1, "x"), std::nullopt);
    EXPECT_EQ(broken.Written(), odd);
    EXPECT_EQ(broken.LineEnd(), "\n");
    // The body of an entry the file ends inside runs to the file's end, in either form.
    for (const std::string unended : {"STRING 7\n{\nsans fin\n", "STRING 7\n{sans\nfin"}) {
        const StringTable open(unended);
        ASSERT_EQ(open.Strings().size(), 1U) << unended;
        const TableString& entry = open.Strings()[0];
        EXPECT_FALSE(entry.ended);
        // With no closing brace there is nothing to keep out of the body: it takes the last line
        // feed too in the first form, which gives 20 bytes, and ends at 18 in the second.
        EXPECT_EQ(entry.bodyEnd, unended.size()) << unended;
        EXPECT_EQ(entry.end, unended.size()) << unended;
    }
}

// A file that holds bytes but no entry is refused, naming what it holds; an empty one is an
// empty table.
TEST(StringTable, AFileWithoutEntriesIsRefusedNamingWhatItHolds)
{
    // Little-endian UTF-16: the mark, then each ASCII character followed by a nul byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string_view("STRING 1\r\n{\r\nx\r\n}\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const struct
    {
        const char* name;
        // A std::string and not a C string, because some of these files hold nul bytes, at which a
        // C string would end. For the same reason the "nul bytes" case gives its length, 4.
        std::string file;
        const char* said; // a part of the refusal, or nothing for a table
    } cases[] = {
        {"utf16 with its mark", utf16, "il est écrit en UTF-16"},
        {"utf16 without a mark", utf16.substr(2), "il est écrit en UTF-16"},
        {"carriage returns alone", "STRING 1\r{\rTexte\r}\r", "retour chariot seul (CR)"},
        {"no line end", "STRING 1 {Texte}", "aucune fin de ligne"},
        {"a text", "Bonjour\nà tous\n", "aucune chaîne ne s'y trouve"},
        {"a STRING line without a body", "STRING 1\nTexte\n", "aucune chaîne ne s'y trouve"},
        {"nul bytes", std::string("\0\0\0\n", 4), "octets nuls"},
        {"empty", "", nullptr},
        {"blanks and a mark", "\xEF\xBB\xBF \r\n\t\n", nullptr},
        {"a table after stray lines", "Bonjour\nSTRING 1\n{\nTexte\n}\n", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<Refusal> refusal = TableRefusal(StringTable(c.file));
        // These cases are tables, even without a string: blanks behind a mark count as empty, and
        // stray lines before an entry do not spoil it.
        if (c.said == nullptr) {
            EXPECT_EQ(refusal, std::nullopt) << c.name;
            continue;
        }
        ASSERT_NE(refusal, std::nullopt) << c.name;
        // Each refusal has the same beginning and then its own cause, so the two are checked
        // apart.
        EXPECT_TRUE(refusal->reason.starts_with("ce fichier n'est pas une table de chaînes : "))
            << refusal->reason;
        EXPECT_NE(refusal->reason.find(c.said), std::string::npos)
            << c.name << ": " << refusal->reason;
    }
}

// Numbers are 64-bit values whatever the edition: two numbers 2^32 apart are two strings.
TEST(StringTable, NumbersBeyondThirtyTwoBitsStayApart)
{
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1, the same as the second entry: there
    // would be a notice of repetition, and looking for 1 would find the wrong string.
    const StringTable table("STRING 4294967297\n{\nhaut\n}\nSTRING 1\n{\nbas\n}\n"
                            "STRING 99999999999\n{\ngrand\n}\n");
    ASSERT_EQ(table.Strings().size(), 3U);
    EXPECT_EQ(table.Strings()[0].number, 4294967297ULL);
    EXPECT_EQ(table.Strings()[2].number, 99999999999ULL);
    EXPECT_TRUE(table.Notices().empty());
    EXPECT_EQ(table.IndexOf(1), 1U);
    EXPECT_EQ(table.IndexOf(4294967297ULL), 0U);
    EXPECT_EQ(ReadStringNumber("000000000000000042"), 42U);
    // Eighteen nines are still read. The next number, 10^18, is refused although a 64-bit value
    // could hold it. Nothing, a letter behind the digits or a sign is refused too: a number is
    // digits and nothing else.
    EXPECT_EQ(ReadStringNumber("999999999999999999"), 999999999999999999ULL);
    EXPECT_EQ(ReadStringNumber("1000000000000000000"), std::nullopt); // 19 digits
    EXPECT_EQ(ReadStringNumber(""), std::nullopt);
    EXPECT_EQ(ReadStringNumber("12a"), std::nullopt);
    EXPECT_EQ(ReadStringNumber("-1"), std::nullopt);
}

// An edit reads back as written, in either line end, or is refused.
TEST(StringTable, AnEditReadsBackAsWrittenOrIsRefused)
{
    // What decides is the text read back. In a table with LF ends, "x\r" would be written as x,
    // CR, LF and read as "x" with its carriage return lost; with CR LF ends a second CR stands
    // before the LF and the text stays whole. "a\nb" is refused in both, since the lone LF would
    // come back as CR LF. A CR in the middle of a line, as in "a\rb", does no harm in either.
    const struct
    {
        const char* text;
        bool crlfKept; // in a table whose lines end with CR LF
        bool lfKept;   // in one whose lines end with LF
    } cases[] = {
        {"x", true, true},        {"x\r", true, false},       {"a\r\r\nb", true, false},
        {"a\rb", true, true},     {"\r", true, false},        {"a\nb", false, false},
        {"a\n\rb", false, false}, {"a\r\n\r\nb", true, true}, {"", true, true},
        {"\r\n", true, true},
    };
    for (const auto& c : cases) {
        for (const bool crlf : {true, false}) {
            const std::string end = crlf ? "\r\n" : "\n";
            StringTable table("STRING 1" + end + "{" + end + "un" + end + "}" + end);
            // The same text is tried on a new table of each line end, as the answer may depend on
            // it.
            const std::optional<Refusal> refusal = table.Edit(0, c.text);
            const bool kept = crlf ? c.crlfKept : c.lfKept;
            ASSERT_EQ(refusal == std::nullopt, kept)
                << (crlf ? "CR LF " : "LF ") << testing::PrintToString(std::string(c.text));
            if (kept) {
                // Read again from the written bytes, not asked of the edited table, which would
                // just give back what it was told.
                EXPECT_EQ(StringTable(table.Written()).Text(0), c.text)
                    << testing::PrintToString(std::string(c.text));
            } else {
                EXPECT_TRUE(refusal->reason.starts_with("la chaîne 1 ")) << refusal->reason;
                // Named for what the file would lose: a line feed alone, or a carriage return.
                const std::string_view text = c.text;
                // Tells the two causes of refusal apart: "a\nb" has a lone line feed, while
                // "a\r\r\nb" has its line feed behind a carriage return and is refused for the CR
                // it would lose. This simple test is enough because none of the texts mixes a lone
                // LF with a CR LF.
                const bool bare = text.find('\n') != std::string_view::npos &&
                                  text.find("\r\n") == std::string_view::npos;
                EXPECT_EQ(refusal->reason.find("saut de ligne (LF) sans retour chariot") !=
                              std::string::npos,
                          bare)
                    << refusal->reason;
                // A refusal leaves the string unedited, with its old text.
                EXPECT_FALSE(table.Edited(0));
            }
        }
    }
}

TEST(StringTable, EditsAreWrittenInTheFilesLineEndAndRefusedWhenALineWouldEndThem)
{
    const std::string file = "STRING 1\n{\nun\n}\nSTRING 2\n{\n}\n";
    StringTable table(file);
    // The CR LF of the text becomes the file's own LF when it is written.
    EXPECT_EQ(table.Edit(0, "a\r\nb"), std::nullopt);
    EXPECT_EQ(table.Edit(1, "c"), std::nullopt);
    EXPECT_EQ(table.Written(), "STRING 1\n{\na\nb\n}\nSTRING 2\n{\nc\n}\n");
    // The new edit replaces the earlier one of the same string and leaves the other string's in
    // place. An empty text leaves no blank line between the braces.
    EXPECT_EQ(table.Edit(0, ""), std::nullopt);
    EXPECT_EQ(table.Written(), "STRING 1\n{\n}\nSTRING 2\n{\nc\n}\n");
    // Back to its text: no edit at all.
    EXPECT_EQ(table.Edit(1, ""), std::nullopt);
    EXPECT_FALSE(table.Edited(1));
    // An edit is held to a stricter rule than reading: a line "} ce n'est pas la fin" already in a
    // file is kept in its body with a notice, but a new text may not bring in a line that starts
    // with "}".
    const std::optional<Refusal> refused = table.Edit(1, "a\r\n} b");
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->reason, "la chaîne 2 ne peut pas avoir de ligne qui commence par « } » : le "
                               "fichier des chaînes la terminerait là");
    // The mark and blank lines before the first entry are passed over. The word STRING inside a
    // colored text is not enough.
    EXPECT_TRUE(StringTable::LooksLikeOne("\xEF\xBB\xBF\r\n  \nSTRING 1"));
    EXPECT_FALSE(StringTable::LooksLikeOne("|cFFFF0000STRING|r"));
}

// A comment is read for its shape and not its words, since the editor writes it in the user's
// language: an id of four characters, then the raw field name behind a comma. Names in parentheses
// can hold commas and parentheses of their own, as in "(Épée (copie), rare)", and must not be
// taken for the field.
TEST(StringFields, TheIdAndTheRawFieldWhateverTheEditorsLanguage)
{
    const struct
    {
        // What follows the "//". One of the literals is cut in two after its last escape: the A0B3
        // behind it would otherwise be read as more hexadecimal digits of that escape.
        const char* comment;
        const char* object; // empty: none
        const char* field;
    } cases[] = {
        {" Units: H042 (Changling), Ubertip (Tooltip - Extended)", "H042", "Ubertip"},
        {" Войска: h01R (Fire Archer), Tip (Подсказка: краткая (utip))", "h01R", "Tip"},
        {" 技能: A0B3 (…), Researchubertip (提示工具 - 研究 - 扩展[aub1])", "A0B3",
         "Researchubertip"},
        {" 技能\xEF\xBC\x9A"
         "A0B3 (名 (副本)), Tip (提示)",
         "A0B3", "Tip"},
        {" Items: I000 (Épée (copie), rare), Description (Texte)", "I000", "Description"},
        {" Abilities: A001, Hotkey", "A001", "Hotkey"},
        {" Déclencheur sans objet", "", ""},
        {" Units: H04 (court), Tip (x)", "", ""},
        {" Units: H0420 (long), Tip (x)", "", ""},
        {" Units: H042 (sans champ)", "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<StringField> found = FieldOfComments({c.comment});
        // Ids of three or five characters, a comment without an object and an object without a
        // field give nothing at all, not a half-filled result.
        if (std::string(c.object).empty()) {
            EXPECT_EQ(found.has_value(), false) << c.comment;
            continue;
        }
        ASSERT_TRUE(found) << c.comment;
        EXPECT_EQ(found->object, c.object);
        EXPECT_EQ(found->field, c.field);
    }
    EXPECT_EQ(KindOfField("Ubertip"), TextKind::Tooltip);
    // The field's name is matched whatever its case.
    EXPECT_EQ(KindOfField("researchubertip"), TextKind::Tooltip);
    EXPECT_EQ(KindOfField("Propernames"), TextKind::Name);
    EXPECT_EQ(KindOfField("Researchhotkey"), TextKind::Hotkey);
    EXPECT_EQ(KindOfField("EditorSuffix"), TextKind::Fragment);
    // A field the rules do not know has no kind here; the choice of one to fall back on is left to
    // KindOf.
    EXPECT_EQ(KindOfField("Art"), std::nullopt);
    EXPECT_TRUE(EditorOnlyField("EditorSuffix"));
    EXPECT_FALSE(EditorOnlyField("Tip"));
}

// The check, the export and the import read a string by its field's kind, and by the kind asked
// for strings without one: a field the rules do not know falls back too, never to a kind of its
// own.
TEST(StringFields, AStringIsReadAsItsFieldsKindOrTheOneAskedFor)
{
    const struct
    {
        const char* name;
        std::optional<StringField> field;
        TextKind kind;
    } cases[] = {
        {"no field", std::nullopt, TextKind::Message},
        {"a tooltip's field", StringField{"H042", "Ubertip"}, TextKind::Tooltip},
        {"a field in another case", StringField{"H042", "HOTKEY"}, TextKind::Hotkey},
        {"a field the rules do not know", StringField{"H042", "Art"}, TextKind::Message},
    };
    for (const auto& c : cases) {
        // Message is the kind asked for because none of the known fields in these cases has it: a
        // string that falls back cannot pass for one whose field was found.
        EXPECT_EQ(KindOf(c.field, TextKind::Message), c.kind) << c.name;
    }
}

// Each string read as its own kind, its problems placed in the table's file.
TEST(TableCheck, EachStringByItsKindAtItsPlaceInTheFile)
{
    // The numbers at the right are the lines of the built file, and the expected problems name
    // them: a line added or removed here shifts those behind it. The strings also depend on each
    // other: the Tip of STRING 3 is checked against the Hotkey of the same object, which comes
    // later, in STRING 4.
    const std::string file = TableOf(
        {
            "STRING 1",                                                       // 1
            "// Units: H042 (Changling), Ubertip (Tooltip - Extended)",       // 2
            "{",                                                              // 3
            "Ouvre |cffff0000rouge",                                          // 4: left open
            "et |xfin",                                                       // 5: a lone pipe
            "}",                                                              // 6
            "STRING 2",                                                       // 7
            "{" + std::string(1500, 'q') + "}",                               // 8: no field
            "STRING 3",                                                       // 9
            "// Abilities: A0B3 (Boule), Tip (Tooltip - Normal)",             // 10
            "{",                                                              // 11
            "Boule de |cffffcc00f|reu",                                       // 12
            "}",                                                              // 13
            "STRING 4",                                                       // 14
            "// Abilities: A0B3 (Boule), Hotkey (Hotkey - Normal)",           // 15
            "{",                                                              // 16
            "B",                                                              // 17
            "}",                                                              // 18
            "STRING 5",                                                       // 19
            "// Units: H042 (Changling), Name (Name)",                        // 20
            "{",                                                              // 21
            "|cffff0000Nom",                                                  // 22
            "}",                                                              // 23
            "STRING 6",                                                       // 24
            "// Units: H042 (Changling), EditorSuffix (Editor Suffix)",       // 25
            "{",                                                              // 26
            "(copie)|r",                                                      // 27: a remark only
            "}",                                                              // 28
            "STRING 7",                                                       // 29
            "// Abilities: A0B3 (Boule), Researchhotkey (Hotkey - Research)", // 30
            "{",                                                              // 31
            "|cffffcc00R|r",                                                  // 32
            "}",                                                              // 33
            "STRING 1",                                                       // 34
            "{",                                                              // 35
            "|x",                                                             // 36: not shown
            "}",                                                              // 37
        },
        "\r\n", false, true);
    const StringTable table(file);
    const TableCheck check(table, TextKind::Fragment);
    std::vector<std::string> seen;
    for (const TableProblem& problem : check.Problems()) {
        // One line for each problem: its place, level, string number or "-", object and field, and
        // message. Without a field nothing stands between the two blanks, as in the last expected
        // line.
        seen.push_back(std::to_string(problem.line) + ":" + std::to_string(problem.column) + " " +
                       std::string(LevelWord(problem.level)) + " " +
                       (problem.number ? std::to_string(*problem.number) : "-") + " " +
                       (problem.field ? problem.field->object + " " + problem.field->field : "") +
                       " " + problem.message);
    }
    // Columns count from 1: in "et |xfin" the pipe is at 4. A problem of the whole string is
    // placed at column 1. The size of 13 counts the codes too: ten characters for the color, the R
    // and two for "|r". The second STRING 1 is told as a repetition, and its "|x" is not.
    const std::vector<std::string> expected = {
        "4:7 remarque 1 H042 Ubertip couleur jamais fermée par « |r » : elle s'étend jusqu'à "
        "la fin du texte",
        "5:4 erreur 1 H042 Ubertip « |x » : une barre qui n'ouvre aucun code, le jeu l'affiche "
        "telle quelle (« |r » ou « || » voulu ?)",
        "12:1 avertissement 3 A0B3 Tip la lettre mise en valeur, f, n'est pas le raccourci, B",
        "22:1 avertissement 5 H042 Name couleur jamais fermée par « |r » : un nom est placé dans "
        "d'autres textes, elle s'étendra sur ce qui le suit",
        "32:1 erreur 7 A0B3 Researchhotkey taille : 13 caractères : une touche de raccourci est "
        "un seul caractère, sans code",
        "34:1 avertissement 1  la chaîne 1 est déjà définie plus haut : le jeu prend la première",
    };
    // The whole list is compared, so a problem too many, such as one for the 1500 letters of
    // STRING 2, fails the test as a missing one does.
    EXPECT_EQ(seen, expected);
    // The string without a field is a fragment: 1500 bytes are no crash on a guess.
    EXPECT_EQ(check.Strings()[1].kind, TextKind::Fragment);
    // The braces of the compact form are not counted.
    EXPECT_EQ(check.Strings()[1].bytes, 1500U);
    EXPECT_EQ(check.Strings()[0].kind, TextKind::Tooltip);
    // The color code is dropped, the line end becomes a blank, and the lone pipe stays, as the
    // game shows it.
    EXPECT_EQ(VisibleStart(table.Text(0)), "Ouvre rouge et |xfin");
    // Counts by level: one error and one remark, with the warnings in the middle at none. The
    // warning about the repeated number belongs to the later STRING 1, not to this one.
    EXPECT_EQ(check.Strings()[0].problems, (std::array<std::size_t, kProblemLevels>{1, 0, 1}));
    // Asked for, the strings without a field are tooltips.
    const TableCheck asTooltips(table, TextKind::Tooltip);
    // The same 1500 bytes are a problem once the string is read as a tooltip: the kind asked for
    // changes the result for strings without a field.
    EXPECT_EQ(asTooltips.Strings()[1].problems[0], 1U);
    EXPECT_EQ(asTooltips.Problems()[2].line, 8U);
    // The "{" is column 1 and the first letter column 2, so 1025 is the 1024th byte of the text.
    EXPECT_EQ(asTooltips.Problems()[2].column, 1025U); // behind the "{"
    // A single colored letter is taken as the one pointed out for the hotkey; a word colored whole
    // points out none.
    EXPECT_EQ(HighlightedLetter("Tra|cffffcc00i|rn"), "i");
    EXPECT_EQ(HighlightedLetter("|cffffcc00Train|r"), std::nullopt);
}

} // namespace
} // namespace tintomat
