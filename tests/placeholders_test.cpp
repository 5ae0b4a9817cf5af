// The game's placeholders in tooltips: read, filled from the map's own object data (each kind of
// key, levels, "%" and ".", a unit's damage from dice, values the map does not set), checked,
// compared across levels, and a level's tooltip made from level 1's. The object files are the
// test's own.
#include "gamerules/game_text.h"
#include "map_file_writer.h"
#include "mapuses/string_uses.h"
#include "objectdata/object_data.h"
#include "placeholders/level_checks.h"
#include "placeholders/level_template.h"
#include "placeholders/object_values.h"
#include "placeholders/placeholder_checks.h"
#include "placeholders/placeholder_fill.h"
#include "placeholders/placeholder_text.h"
#include "placeholders/table_placeholders.h"
#include "stringtable/string_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using testing::MapFileWriter;

// One modification of an object as ObjectFile writes it. Only the member that fits the type is
// written, number for 0 and 1 or text for 3; level and column go out only in files that have
// levels.
struct Mod
{
    std::string field;
    int type = 0; // 0 int, 1 real, 3 string
    // Holds ints too. ObjectFile casts it to a 32-bit int for type 0, cutting any fraction, and to
    // a float for type 1.
    double number = 0;
    std::string text;
    // 0 for a value that belongs to the whole object, such as alev or arut here; values that vary
    // by level count from 1.
    int level = 0;
    // The data column: Hbz2 with column 2 is what a tooltip reads as DataB, and column 4 is DataD.
    // Fields outside the data columns pass 0.
    int column = 0;
};

// One object of a test file. Whether made is empty decides which of ObjectFile's two tables it
// goes into, so one list may mix both sorts.
struct Obj
{
    std::string original;
    std::string made; // empty: a change of the game's object
    std::vector<Mod> mods;
};

// A version 2 file: one table of changed game objects, one of the map's own.
std::string ObjectFile(bool levels, const std::vector<Obj>& objects)
{
    // The levels argument must suit the kind of file: the tests pass true for w3a and w3q, false
    // for w3u and w3t. With the wrong one, each modification would be two ints too long or too
    // short and the reader would lose its place.
    MapFileWriter out;
    out.Int(2);
    // Both tables are written even when one has no objects; its count is then 0. The changed game
    // objects come first.
    for (const bool custom : {false, true}) {
        std::int32_t count = 0;
        // The count stands before the objects, so the list is walked twice. This condition must
        // stay the exact opposite of the skip below, or the count would not match what follows it.
        for (const Obj& object : objects) {
            count += object.made.empty() != custom ? 1 : 0;
        }
        out.Int(count);
        for (const Obj& object : objects) {
            if (object.made.empty() == custom) {
                continue;
            }
            out.Id(object.original).Id(object.made);
            out.Int(static_cast<std::int32_t>(object.mods.size()));
            for (const Mod& mod : object.mods) {
                out.Id(mod.field).Int(mod.type);
                if (levels) {
                    out.Int(mod.level).Int(mod.column);
                }
                if (mod.type == 3) {
                    out.Text(mod.text);
                } else if (mod.type == 0) {
                    // The branches here give the value its layout by type. What is neither 3 nor 0
                    // falls to the last branch and is written as a float.
                    out.Int(static_cast<std::int32_t>(mod.number));
                } else {
                    const float value = static_cast<float>(mod.number);
                    // The float's bits are copied into an int of the same size, because a cast
                    // would convert the value: 0.25 would become 0. The narrowing to float matters
                    // too, as 0.29 is then stored as slightly less than 0.29.
                    std::int32_t bits = 0;
                    std::memcpy(&bits, &value, sizeof bits);
                    out.Int(bits);
                }
                // Each modification ends with one more int after its value, also for strings.
                // Without it the reader would take the next field's id from the wrong place.
                out.Int(0);
            }
        }
    }
    return out.Bytes();
}

// Reads the bytes through the real reader, so the tests work on what a map's file would give. The
// file name picks the kind of object and must be one that ObjectFileKindOfName knows, since its
// result is used unchecked.
ObjectData Read(const std::string& name, const std::string& bytes)
{
    auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), bytes);
    if (std::holds_alternative<ReadFailure>(read)) {
        // GoogleTest's fatal assertions work only in functions that return void, so the failure is
        // recorded and the whole test program is stopped; there is no ObjectData to return.
        ADD_FAILURE() << "the test's file does not read: " << name;
        std::abort();
    }
    return std::get<ObjectData>(std::move(read));
}

// A map of each kind of object: an ability of three levels based on Blizzard, a game ability the
// map changes, a unit, an item, an upgrade.
std::vector<ObjectData> MapObjects()
{
    // Many expected texts below rest on these values. A000 has DataB at 75, 110 and 150, but Dur
    // and Cool at level 1 only, and no Rng at all. Its Ubertip is set for levels 1 and 2 of 3, and
    // a later test counts on the warning this gives.
    std::vector<ObjectData> files;
    files.push_back(
        Read("war3map.w3a",
             ObjectFile(true, {Obj{"AHbz",
                                   "A000",
                                   {Mod{"alev", 0, 3, "", 0, 0}, Mod{"Hbz1", 1, 0.25, "", 1, 1},
                                    Mod{"Hbz2", 1, 75, "", 1, 2}, Mod{"Hbz2", 1, 110, "", 2, 2},
                                    Mod{"Hbz2", 1, 150, "", 3, 2}, Mod{"adur", 1, 3, "", 1, 0},
                                    Mod{"acdn", 1, 6.5, "", 1, 0}, Mod{"amcs", 0, 75, "", 1, 0},
                                    Mod{"Hbz4", 1, 0.29, "", 1, 4},
                                    Mod{"aub1", 3, 0, "Inflige <A000,DataB1> points.", 1, 0},
                                    Mod{"aub1", 3, 0, "Inflige <A000,DataB2> points.", 2, 0}}},
                               Obj{"AHhb", "", {Mod{"acdn", 1, 12, "", 1, 0}}}})));
    // The first attack does 11 plus one die of three sides, so its damage runs from 11 + 1 = 12 to
    // 11 + 1 * 3 = 14. Nothing is set for a second attack, which the fill test uses as an unset
    // value.
    files.push_back(
        Read("war3map.w3u",
             ObjectFile(false, {Obj{"hfoo",
                                    "h000",
                                    {Mod{"uhpm", 0, 420, "", 0, 0}, Mod{"ua1b", 0, 11, "", 0, 0},
                                     Mod{"ua1d", 0, 1, "", 0, 0}, Mod{"ua1s", 0, 3, "", 0, 0}}}})));
    files.push_back(Read("war3map.w3t",
                         ObjectFile(false, {Obj{"ratf", "I000", {Mod{"iuse", 0, 3, "", 0, 0}}}})));
    files.push_back(Read(
        "war3map.w3q",
        ObjectFile(
            true,
            {Obj{"Rhme", "R000", {Mod{"glvl", 0, 3, "", 0, 0}, Mod{"gba1", 1, 1.5, "", 0, 0}}}})));
    return files;
}

TEST(PlaceholdersTest, ReadsEachFormAndLeavesOtherAngleBracketsAsText)
{
    // Five candidates, three placeholders. "< b" and "<A0,x>" stay text, the latter because its id
    // is not four characters long. Digits at the end of a key are split off as its number, so
    // DataA12 gives DataA and 12, and Cool gives 0.
    const auto found = FindPlaceholders("a < b <A000,DataA12,%> <A000,Cool> <A0,x> <A000,DataA1");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].object, "A000");
    EXPECT_EQ(found[0].keyName, "DataA");
    EXPECT_EQ(found[0].number, 12);
    EXPECT_EQ(found[0].modifier, '%');
    EXPECT_EQ(found[1].form, Placeholder::Form::Whole);
    EXPECT_EQ(found[1].number, 0);
    EXPECT_EQ(found[2].form, Placeholder::Form::Unclosed);
    // The unclosed placeholder is the last thing in the text, so it reaches to the end; the size
    // of the same literal spares counting characters by hand.
    EXPECT_EQ(found[2].end, std::string_view("a < b <A000,DataA12,%> <A000,Cool> <A0,x> "
                                             "<A000,DataA1")
                                .size());
    // A line end closes nothing: the placeholder is unclosed and the next line is text.
    const auto split = FindPlaceholders("<A000,Dur1\r\n>");
    ASSERT_EQ(split.size(), 1u);
    EXPECT_EQ(split[0].form, Placeholder::Form::Unclosed);
    EXPECT_EQ(FindPlaceholders("<A000,Dur1,x>")[0].form, Placeholder::Form::BadModifier);
    EXPECT_EQ(FindPlaceholders("<A000,1Dur>")[0].form, Placeholder::Form::BadKey);
}

// One text and what it becomes. unsetBases lists the base object of each value the map does not
// set, in the order they are met; an empty list means that every placeholder had a value or was
// kept as typed.
struct FillCase
{
    const char* name;
    const char* text;
    const char* filled;
    // The game's object whose own value would apply: AHbz for A000, which is made from it, and the
    // id itself for an object that is not in the map's files, such as AHtb or X001.
    std::vector<std::string> unsetBases;
};

TEST(PlaceholdersTest, FillsEachKindOfKeyFromTheMapsValues)
{
    const std::vector<ObjectData> files = MapObjects();
    const ObjectValues values(files);
    // Three outcomes must stay apart. An unset value is drawn as its key and listed (Rng1), a
    // level past alev is written as 0 and not listed (DataB4 of 3 levels), and a malformed or
    // ill-suited placeholder is kept as typed. Without a modifier fractions are cut, so 6.5 gives
    // 6; with ",%" the value is multiplied by 100 first, so 0.25 gives 25.
    const std::vector<FillCase> cases = {
        {"data column at level 1", "<A000,DataB1> dégâts", "75 dégâts", {}},
        {"data column at level 2", "<A000,DataB2>", "110", {}},
        {"percent", "<A000,DataA1,%> %", "25 %", {}},
        {"one decimal", "<A000,DataA1,.>", "0.2", {}},
        {"fraction cut, not rounded", "<A000,Cool1>", "6", {}},
        {"a float's 0.29 is 29 percent", "<A000,DataD1,%>", "29", {}},
        {"int field", "<A000,Cost1>", "75", {}},
        {"key without case", "<A000,dur1>", "3", {}},
        {"past the levels the game writes 0", "<A000,DataB4>", "0", {}},
        {"unset value of a map's object", "Portée <A000,Rng1>", "Portée Rng1", {"AHbz"}},
        {"unset level of a set field", "<A000,DataB3> <A000,Dur2>", "150 Dur2", {"AHbz"}},
        {"a game object the map changes", "<AHhb,Cool1>", "12", {}},
        {"a game object the map does not change", "<AHtb,Cool1>", "Cool1", {"AHtb"}},
        {"unit hit points", "<h000,realHP>", "420", {}},
        {"unit damage, base and dice", "<h000,mindmg1>-<h000,maxdmg1>", "12-14", {}},
        {"second attack unset", "<h000,mindmg2>", "mindmg2", {"hfoo"}},
        {"item uses", "<I000,uses>", "3", {}},
        {"upgrade base", "<R000,base1,.>", "1.5", {}},
        {"an object the map lacks drawn as its key", "<X001,DataA1>", "DataA1", {"X001"}},
        {"malformed kept", "<A000,DataB1", "<A000,DataB1", {}},
        {"key of another kind kept", "<A000,realHP>", "<A000,realHP>", {}},
        {"no placeholder", "a < b, c <d> 5%d", "a < b, c <d> 5%d", {}},
    };
    for (const FillCase& test : cases) {
        SCOPED_TRACE(test.name);
        const FilledText filled = FillPlaceholders(test.text, values);
        EXPECT_EQ(filled.text, test.filled);
        std::vector<std::string> bases;
        for (const UnsetValue& unset : filled.unset) {
            bases.push_back(unset.baseObject);
            // begin is an offset into the filled text, not the typed one, and must fall on the
            // first letter of the key drawn there. The cast is needed because isalpha is undefined
            // for negative chars, which accented letters can give.
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(filled.text[unset.begin])));
        }
        EXPECT_EQ(bases, test.unsetBases);
    }
}

TEST(PlaceholdersTest, UnsetValuesAreMeasuredAsThreeDigitsAndResearchTipsTakeTheLevel)
{
    const std::vector<ObjectData> files = MapObjects();
    const ObjectValues values(files);
    const FilledText filled = FillPlaceholders("Portée <A000,Rng1>, durée <A000,Dur2> s", values);
    EXPECT_EQ(filled.text, "Portée Rng1, durée Dur2 s");
    // The text for measuring differs from the text drawn only at the unset values: Rng1 and Dur2
    // each become 000, whatever the length of the key.
    EXPECT_EQ(filled.ForBreaks(), "Portée 000, durée 000 s");
    // The third argument is the level put in place of each %d. Without it %d stays as typed, as
    // the "5%d" case of the fill test shows.
    EXPECT_EQ(FillPlaceholders("Apprendre (niveau %d) %d", values, 2).text,
              "Apprendre (niveau 2) 2");
}

// The problems of a text, read as typed and read filled, fall on the same characters drawn: the
// places read on the typed text, moved, are those the filled reading finds.
TEST(PlaceholdersTest, ProblemPlacesMoveOntoTheFilledText)
{
    const std::vector<ObjectData> files = MapObjects();
    const ObjectValues values(files);
    struct PlaceCase
    {
        const char* name;
        std::string text;
        // Passed on as the level that replaces %d; left empty, %d is not filled.
        std::optional<int> research;
        // Passed on as the fourth argument of FillPlaceholders, to fill the text for another level
        // than the one typed.
        std::optional<int> atLevel;
    };
    // Each text holds faulty codes such as |z, so that there are problems to place, mostly behind
    // a placeholder whose value has another length than the placeholder itself. In the first case
    // 13 typed characters become the two of 75, and what follows moves back by 11.
    const std::vector<PlaceCase> cases = {
        {"behind a longer placeholder's short value", "<A000,DataB1> dégâts |z", {}, {}},
        {"between two, codes around them",
         "|cffff0000<A000,DataB2>|r et |cff00ff00<A000,Rng1>|r x|y puis <A000,Cool1>||c",
         {},
         {}},
        {"a value unset counted as three digits", "Portée <A000,Rng1> |q", {}, {}},
        {"across lines", "<A000,DataB1>|nligne |z<A000,Dur1>\n|r fin", {}, {}},
        {"a research tip's levels", "Niveau %d (%d) |z <A000,DataB1>", 12, {}},
        {"another level, of two digits", "<A000,DataB1> |z <A000,Rng1> |x", {}, 10},
        {"the game's 0 past the levels", "<A000,DataB9> |z", {}, {}},
        {"nothing filled", "a < b |z", {}, {}},
    };
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.name);
        const FilledText filled = FillPlaceholders(test.text, values, test.research, test.atLevel);
        // The two sides must differ: either the text is unchanged and there are no spans, or it
        // has changed and there are some. This keeps a case from passing because nothing was
        // filled.
        ASSERT_NE(filled.text == test.text, !filled.spans.empty());
        const GameText typed = ReadAsTheGame(test.text, TextKind::Tooltip);
        // The measured text is read, not the drawn one, so an unset value counts as three
        // characters here. FilledPlaces must move places by the same measure.
        const GameText drawn = ReadAsTheGame(filled.ForBreaks(), TextKind::Tooltip);
        // The problems are compared by index below, which makes sense only if both readings find
        // the same number of them.
        ASSERT_EQ(typed.problems.size(), drawn.problems.size());
        ASSERT_GT(typed.problems.size(), 1u); // at least one besides the size
        const FilledPlaces places(test.text, filled, TextKind::Tooltip);
        for (std::size_t i = 0; i < typed.problems.size(); ++i) {
            if (typed.problems[i].kind == ProblemKind::Size) {
                continue;
            }
            EXPECT_EQ(places.ShownAt(typed.problems[i].shown), drawn.problems[i].shown) << i;
            // The line needs no moving: the filled values hold no line end, so both readings must
            // agree on it as they are.
            EXPECT_EQ(typed.problems[i].gameLine, drawn.problems[i].gameLine) << i;
        }
    }
    // A place within a stretch filled is its start.
    const FilledText filled = FillPlaceholders("ab<A000,DataB1>", values);
    // The placeholder covers places 2 to 14 and becomes 75. Place 5 lies inside it and gives its
    // start, 2; place 15 is just behind it and gives 2 + 2 = 4.
    const FilledPlaces places("ab<A000,DataB1>", filled, TextKind::Tooltip);
    EXPECT_EQ(places.ShownAt(5), 2u);
    EXPECT_EQ(places.ShownAt(15), 4u);
}

TEST(PlaceholdersTest, WritesValuesAsTheGameDoes)
{
    // Whole numbers are cut toward zero, so -2.5 gives -2, and -0.5 gives 0 without a minus sign.
    // The percent is cut after multiplying, 15.5 to 15. One decimal is written even for a whole
    // number, and 1.25 must not go up to 1.3.
    EXPECT_EQ(WriteValue(75.9, '\0'), "75");
    EXPECT_EQ(WriteValue(-2.5, '\0'), "-2");
    EXPECT_EQ(WriteValue(-0.5, '\0'), "0");
    EXPECT_EQ(WriteValue(0.155, '%'), "15");
    EXPECT_EQ(WriteValue(1.25, '.'), "1.2");
    EXPECT_EQ(WriteValue(2, '.'), "2.0");
}

// A text and the problems expected of it. The severities are compared as a whole list, so a
// problem too many fails the case as much as one missing.
struct CheckCase
{
    const char* name;
    const char* text;
    std::vector<ProblemLevel> levels;
    const char* words; // in the first message
};

TEST(PlaceholdersTest, ChecksEachPlaceholder)
{
    const std::vector<ObjectData> files = MapObjects();
    const ObjectValues values(files);
    // Each faulty text has a single mistake, so exactly one problem is expected. A value that is
    // merely unset (Rng1) is none, nor is a game object the map does not change (AHtb, Aloc),
    // while A009 is an error. DataA1 is 0.25 and would be cut to 0 without ",%", hence the warning
    // that names 25.
    const std::vector<CheckCase> cases = {
        {"all well", "<A000,DataB1> <A000,DataA1,%> <AHtb,Cool1> <A000,Rng1>", {}, ""},
        {"unknown object", "<A009,DataA1>", {ProblemLevel::Error}, "pas d'objet A009"},
        {"a game id not in the map is no problem", "<Aloc,DataA1>", {}, ""},
        {"a key no ability has", "<A000,realHP>", {ProblemLevel::Error}, "n'a pas de clé realHP"},
        {"a key no object has", "<AHtb,Foo1>", {ProblemLevel::Error}, "aucun objet"},
        {"a level key without its level", "<A000,Dur>", {ProblemLevel::Error}, "son numéro"},
        {"beyond the levels", "<A000,DataB4>", {ProblemLevel::Error}, "n'a que 3 niveaux"},
        {"fraction without percent", "<A000,DataA1>", {ProblemLevel::Warning}, "il écrirait 25"},
        {"unclosed", "x <A000,DataB1 y", {ProblemLevel::Error}, "n'est pas fermé"},
        {"bad modifier", "<A000,DataB1,x>", {ProblemLevel::Error}, "« ,% »"},
        {"bad key", "<A000,>", {ProblemLevel::Error}, "des lettres suivies"},
    };
    for (const CheckCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto problems = CheckPlaceholders(test.text, values);
        std::vector<ProblemLevel> levels;
        for (const auto& problem : problems) {
            levels.push_back(problem.level);
        }
        EXPECT_EQ(levels, test.levels);
        if (!problems.empty()) {
            EXPECT_NE(problems[0].message.find(test.words), std::string::npos)
                << problems[0].message;
            // The stretch a problem points at must not be empty, even for an unclosed placeholder
            // or a missing key.
            EXPECT_LT(problems[0].begin, problems[0].end);
        }
    }
}

// The texts of one field of A000 by level. levels is how many the object has, which may be more
// than the texts given; problemLevels are the levels at which a problem is expected, in order.
struct LevelCase
{
    const char* name;
    std::map<int, std::string> texts;
    int levels;
    std::vector<int> problemLevels;
    const char* words;
};

TEST(PlaceholdersTest, ComparesTheLevelsTexts)
{
    // Level 1 sets the pattern. Numbers, decimal commas and color codes may differ, words and keys
    // may not. A placeholder for A000 itself must read its own text's level, while one for another
    // object may keep its number, as AHhb does. In the last case level 2 is reported as missing
    // and level 3 is still compared without complaint.
    const std::vector<LevelCase> cases = {
        {"numbers and levels only",
         {{1, "Inflige <A000,DataB1> points pendant 3 s."},
          {2, "Inflige <A000,DataB2> points pendant 4,5 s."}},
         2,
         {},
         ""},
        {"a word changed",
         {{1, "Inflige <A000,DataB1> points de dégâts."},
          {2, "Inflige <A000,DataB2> points de soins."}},
         2,
         {2},
         "« soins. » au lieu de « dégâts. »"},
        {"a color code is no word",
         {{1, "|cffffcc00Niveau 1|r"}, {2, "|cff00ff00Niveau 2|r"}},
         2,
         {},
         ""},
        {"level 3 reads level 2",
         {{1, "<A000,DataB1>"}, {2, "<A000,DataB2>"}, {3, "<A000,DataB2>"}},
         3,
         {3},
         "lit les valeurs du niveau 2"},
        {"another object's level is its own affair",
         {{1, "<A000,DataB1> <AHhb,DataA1>"}, {2, "<A000,DataB2> <AHhb,DataA1>"}},
         2,
         {},
         ""},
        {"a placeholder of another key",
         {{1, "Inflige <A000,DataB1> points."}, {2, "Inflige <A000,DataC2> points."}},
         2,
         {2},
         "« <A000,DataC2> » au lieu de « <A000,DataB1> »"},
        {"a missing level", {{1, "a"}, {3, "a"}}, 3, {2}, "pas de Ubertip"},
    };
    for (const LevelCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto problems = CheckLevels({"A000", "Ubertip", test.texts, {}, test.levels});
        std::vector<int> levels;
        for (const auto& problem : problems) {
            levels.push_back(problem.objectLevel);
            // Differences between levels are warnings, not errors, since a text may differ on
            // purpose; this holds for a missing level too.
            EXPECT_EQ(problem.level, ProblemLevel::Warning);
        }
        EXPECT_EQ(levels, test.problemLevels);
        if (!problems.empty()) {
            EXPECT_NE(problems[0].message.find(test.words), std::string::npos)
                << problems[0].message;
        }
    }
}

TEST(PlaceholdersTest, MakesALevelFromTheTemplateListingHandTypedNumbers)
{
    // Only the level numbers inside placeholders become 3, and a modifier such as ",%" is kept.
    // mindmg1 stays because its number tells the attack, not a level. %d stays as well.
    const LevelFromTemplate made = MakeLevel(
        "|cffffcc00Niveau 1|r : <A000,DataB1> dégâts, <A000,Cool1,%> %, 3 vagues de 2.5 s, "
        "(niveau %d) <h000,mindmg1> A2",
        3);
    EXPECT_EQ(made.text, "|cffffcc00Niveau 1|r : <A000,DataB3> dégâts, <A000,Cool3,%> %, 3 vagues "
                         "de 2.5 s, (niveau %d) <h000,mindmg1> A2");
    // Numbers typed by hand are left in the text and listed in its order, for someone to change.
    // The digits of the color code, of the placeholders and of A2 are not listed, as they do not
    // stand alone.
    EXPECT_EQ(made.handNumbers, (std::vector<std::string>{"1", "3", "2.5"}));
    // What the game does not read as a level's placeholder keeps its number: an unclosed one, a
    // key without a level, an upgrade's effect.
    EXPECT_EQ(MakeLevel("<A000,DataB1 <A000,Dur> <R000,base1>", 2).text,
              "<A000,DataB1 <A000,Dur> <R000,base1>");
}

TEST(PlaceholdersTest, ChecksTheMapsUsesThroughTheTableAndInlineTexts)
{
    std::vector<ObjectData> files = MapObjects();
    // Level 3's Ubertip from the table still reads level 2; level 1 and 2 are inline.
    files.push_back(Read(
        "war3map.w3a",
        ObjectFile(true, {Obj{"AHbz",
                              "A001",
                              {Mod{"alev", 0, 3, "", 0, 0}, Mod{"arut", 3, 0, "<A009,Dur1>", 0, 0},
                               Mod{"aub1", 3, 0, "<A001,DataB1>", 1, 0},
                               Mod{"aub1", 3, 0, "<A001,DataB2>", 2, 0},
                               Mod{"aub1", 3, 0, "TRIGSTR_7", 3, 0}}}})));
    const StringTable table("STRING 7\r\n{\r\n<A001,DataB2>\r\n}\r\n");
    // Built once files is complete, so that values and uses both cover A001 as well as the objects
    // of MapObjects.
    const ObjectValues values(files);
    MapStringUses uses;
    for (const ObjectData& data : files) {
        uses.AddObjects(data);
    }
    const auto problems = MapPlaceholderProblems(uses, &table, values);
    std::vector<std::string> messages;
    for (const auto& problem : problems) {
        messages.push_back(problem.message);
    }
    // The three are the research tip's unknown object, the missing level 3 of A000 from
    // MapObjects, and A001's level 3 reading level 2. A001's error comes before A000's warning
    // although A000 was added first: problems within a single text precede those found by
    // comparing levels.
    ASSERT_EQ(messages.size(), 3u) << ::testing::PrintToString(messages);
    EXPECT_NE(messages[0].find("A001, Researchubertip"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("pas d'objet A009"), std::string::npos);
    // The research tip is typed in the object file, so its problem has no string number of the
    // table to point to.
    EXPECT_FALSE(problems[0].number.has_value());
    EXPECT_NE(messages[1].find("A000, Ubertip, niveau 3 : A000 a ce niveau"), std::string::npos)
        << messages[1];
    EXPECT_NE(messages[2].find("A001, Ubertip, niveau 3 : « <A001,DataB2> » lit les valeurs"),
              std::string::npos)
        << messages[2];
}

TEST(PlaceholdersTest, AnInlineTextIsCheckedAsGivenInPlaceOfWhatItsFileHolds)
{
    std::vector<ObjectData> files = MapObjects();
    files.push_back(
        Read("war3map.w3a", ObjectFile(true, {Obj{"AHbz",
                                                  "A001",
                                                  {Mod{"alev", 0, 1, "", 0, 0},
                                                   Mod{"aub1", 3, 0, "<A001,DataB1>", 1, 0}}}})));
    const ObjectValues values(files);
    MapStringUses uses;
    for (const ObjectData& data : files) {
        uses.AddObjects(data);
    }
    // Keeps the problems that name A001. The files from MapObjects bring one of their own, A000's
    // missing level 3, which would hide whether A001 is free of problems.
    const auto aboutA001 = [](const std::vector<UseProblem>& problems) {
        std::vector<std::string> messages;
        for (const UseProblem& problem : problems) {
            if (problem.message.find("A001") != std::string::npos) {
                messages.push_back(problem.message);
            }
        }
        return messages;
    };
    // A001 has one level, so there is nothing to compare, and its text is inline, so no table is
    // needed and nullptr is passed.
    EXPECT_TRUE(aboutA001(MapPlaceholderProblems(uses, nullptr, values)).empty());
    // An edit not yet written, as the strings window gives it.
    const auto edited = aboutA001(
        MapPlaceholderProblems(uses, nullptr, values, [](std::size_t, std::string_view asRead) {
            return asRead == "<A001,DataB1>" ? std::string_view("<A009,Dur1>") : asRead;
        }));
    ASSERT_EQ(edited.size(), 1u) << ::testing::PrintToString(edited);
    // The message still names the object, field and level the text belongs to, though the text
    // checked came from the function and not from the file.
    EXPECT_NE(edited[0].find("A001, Ubertip, niveau 1"), std::string::npos) << edited[0];
    EXPECT_NE(edited[0].find("pas d'objet A009"), std::string::npos) << edited[0];
}

TEST(PlaceholdersTest, TheTablesStringsTellTheirProblemsAsTheirOwnInTheOrderOfTheFile)
{
    std::vector<ObjectData> files = MapObjects();
    // The research tip (met first) names an object no map has, at the table's last string;
    // level 3's body, an earlier string, reads level 2.
    files.push_back(Read(
        "war3map.w3a",
        ObjectFile(true, {Obj{"AHbz",
                              "A001",
                              {Mod{"alev", 0, 3, "", 0, 0}, Mod{"arut", 3, 0, "TRIGSTR_9", 0, 0},
                               Mod{"aub1", 3, 0, "<A001,DataB1>", 1, 0},
                               Mod{"aub1", 3, 0, "<A001,DataB2>", 2, 0},
                               Mod{"aub1", 3, 0, "TRIGSTR_8", 3, 0}}}})));
    const StringTable table("STRING 7\r\n{\r\nSans rien.\r\n}\r\n"
                            "STRING 8\r\n{\r\n<A001,DataB2>\r\n}\r\n"
                            "STRING 9\r\n{\r\n<A009,Dur1>\r\n}\r\n");
    const ObjectValues values(files);
    MapStringUses uses;
    for (const ObjectData& data : files) {
        uses.AddObjects(data);
    }
    TableCheck check(table, TextKind::Tooltip);
    // A copy, taken before the placeholder problems are added, so that its size can be compared
    // with the new one.
    const std::vector<TableProblem> before = check.Problems();
    AddPlaceholderProblems(check, table, uses, values);
    // Strings follow the table's order, so 0, 1 and 2 are STRING 7, 8 and 9. Each has a count for
    // every severity, which must grow along with the list of problems. STRING 7 has no placeholder
    // and keeps zeros.
    EXPECT_EQ(check.Strings()[0].problems, (std::array<std::size_t, kProblemLevels>{}));
    EXPECT_EQ(check.Strings()[1].problems[static_cast<std::size_t>(ProblemLevel::Warning)], 1u);
    EXPECT_EQ(check.Strings()[2].problems[static_cast<std::size_t>(ProblemLevel::Error)], 1u);
    std::vector<std::pair<std::uint64_t, std::size_t>> places;
    for (const TableProblem& problem : check.Problems()) {
        // The number, or 0 for a problem without one, serves only to print a failure; the line is
        // what the last check of the order compares.
        places.emplace_back(problem.number.value_or(0), problem.line);
    }
    // Two are added, not three: the missing level 3 of A000 belongs to no string of the table, so
    // it has no place in this list.
    ASSERT_EQ(check.Problems().size(), before.size() + 2) << ::testing::PrintToString(places);
    // Finds a string's added problem by its number and by A001 in the message, which tells it
    // apart from problems that TableCheck found by itself. The result is an iterator into the
    // check's own list, so it holds only while nothing more is added.
    const auto added = [&](std::uint64_t number) {
        return std::find_if(check.Problems().begin(), check.Problems().end(),
                            [&](const TableProblem& problem) {
                                return problem.number == number &&
                                       problem.message.find("A001") != std::string::npos;
                            });
    };
    // These must stop the test on failure, since both results are dereferenced below.
    ASSERT_NE(added(8), check.Problems().end());
    ASSERT_NE(added(9), check.Problems().end());
    // STRING 9 is used by the research tip, which is met first, yet its problem must come after
    // that of STRING 8: the order is the file's, not that of the uses.
    EXPECT_LT(added(8), added(9));
    EXPECT_EQ(added(8)->line, table.Strings()[1].line);
    EXPECT_NE(added(9)->message.find("A001, Researchubertip"), std::string::npos)
        << added(9)->message;
    // The added problems must be merged in among the earlier ones, not appended. Several problems
    // may share a line, as equal lines count as sorted.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
}

} // namespace
} // namespace tintomat
