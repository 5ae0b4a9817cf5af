/*
 * Pins down how a text with color codes is read into lines of colored runs plus a list of
 * problems, and how the typos with a certain meaning are rewritten. Tables of cases give a source
 * text and the runs, problem places, levels or messages it must yield, with byte offsets worked
 * out by hand. Two randomized tests go further: one compares the runs with a second reading by
 * regular expression, the other feeds a GameReader in pieces and compares what its sink recorded
 * with ReadAsTheGame on the whole text. The helpers copy runs into plain strings so that results
 * can be compared and printed, and several of them rely on the size being the last problem of a
 * reading. The last test checks that long problem lists are cut per level and the rest counted.
 */
#include "colorcode/utf8_characters.h"
#include "gamerules/game_text.h"
#include "gamerules/text_fixes.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace tintomat {

// Found by the test framework next to the types they print.

void PrintTo(const GameProblem& problem, std::ostream* out)
{
    *out << static_cast<int>(problem.kind) << " at " << problem.line << ':' << problem.column
         << " [" << problem.begin << ',' << problem.end << ") " << ProblemMessage(problem);
}

namespace {

// A run as the tests write it.
struct ShownRun
{
    std::string text;
    Rgb color;
    // Compares text and color member by member, so EXPECT_EQ works on whole lists of lines. Two
    // neighbouring runs of one color are not equal to the same characters in a single run.
    friend bool operator==(const ShownRun&, const ShownRun&) = default;
};

void PrintTo(const ShownRun& run, std::ostream* out)
{
    *out << '"' << run.text << "\" #" << std::hex << int{run.color.red} << ','
         << int{run.color.green} << ',' << int{run.color.blue};
}

using Line = std::vector<ShownRun>;

// Flattens a reading into values that own their characters. Callers pass a temporary GameText, so
// nothing in the result may point back into it.
std::vector<Line> Lines(const GameText& game)
{
    std::vector<Line> lines;
    for (std::size_t l = 0; l < game.LineCount(); ++l) {
        // Added before its runs are looked at, so a line without runs still appears as an empty
        // entry: "|n|n" gives three empty lines and the empty text gives one. The reference is
        // used up before the next emplace_back could move the lines.
        Line& line = lines.emplace_back();
        for (const GameRun& run : game.Line(l)) {
            line.push_back({std::string(game.Text(run)), run.color});
        }
    }
    return lines;
}

// The case with |cFFFFFFFF expects this same value, so the tables hold only while the default
// color is full white.
constexpr Rgb W = kDefaultTextColor;
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kGreen{0x00, 0xFF, 0x00};

TEST(ReadAsTheGame, DrawsWhatThePlayerSees)
{
    // Braces nest as lines, then runs, then text and color. A marker that leaves the color
    // unchanged does not split a run: "x|ry" is the single run "xy", and "a||b" the single run
    // "a|b". A color stays open across a line break, so in "|cFFFF0000no end|nnext" both lines are
    // red.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"upper-case markers", "|CFFFF0303Rouge|R", {{{"Rouge", {0xFF, 0x03, 0x03}}}}},
        {"a new code switches", "|cFFFF0000a|cFF00FF00b|r", {{{"a", kRed}, {"b", kGreen}}}},
        {"open to the end", "|cFFFF0000no end|nnext", {{{"no end", kRed}}, {{"next", kRed}}}},
        {"a reset with nothing open", "x|ry", {{{"xy", W}}}},
        {"doubled pipe", "a||b", {{{"a|b", W}}}},
        {"line ends", "a\r\nb\nc|Nd", {{{"a", W}}, {{"b", W}}, {{"c", W}}, {{"d", W}}}},
        {"markup is text", "<b>x</b>&amp;", {{{"<b>x</b>&amp;", W}}}},
        {"white is white", "|cFFFFFFFFblanc|r", {{{"blanc", W}}}},
        {"lower-case digits", "|cff00ff00x", {{{"x", kGreen}}}},
        {"seven digits are text", "|cFF00FF0|r", {{{"|cFF00FF0", W}}}},
        {"not hex", "|cFFGG0000x", {{{"|cFFGG0000x", W}}}},
        {"pipes that are no marker", "|x|", {{{"|x|", W}}}},
        {"a pipe then a letter", "||cFF00FF00", {{{"|cFF00FF00", W}}}},
        {"a lone CR is shown", "a\rb", {{{"a\rb", W}}}},
        {"broken bytes",
         "\xFF"
         "a\xC3",
         {{{"\xEF\xBF\xBD"
            "a\xEF\xBF\xBD",
            W}}}},
        {"the alpha is ignored", "|c00FF0000x", {{{"x", kRed}}}},
        {"empty text", "", {{}}},
        {"empty lines", "|n|n", {{}, {}, {}}},
        {"é", "|cFFFF0000é|r", {{{"é", kRed}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines(ReadAsTheGame(c.text)), c.lines) << c.name;
    }
}

// What a table row states about a problem. The comparison below covers these six fields alone; the
// details and counts that go into the messages are checked through ProblemMessage instead.
struct Expected
{
    ProblemKind kind;
    ProblemLevel level;
    std::size_t line;
    std::size_t column;
    std::size_t begin;
    // One past the last byte. In "a|é" the lone pipe covers 1 to 4: the pipe itself and both bytes
    // of the character behind it.
    std::size_t end;
};

bool operator==(const GameProblem& problem, const Expected& expected)
{
    return problem.kind == expected.kind && problem.level == expected.level &&
           problem.line == expected.line && problem.column == expected.column &&
           problem.begin == expected.begin && problem.end == expected.end;
}

void PrintTo(const Expected& e, std::ostream* out)
{
    *out << static_cast<int>(e.kind) << " (" << LevelWord(e.level) << ") at " << e.line << ':'
         << e.column << " [" << e.begin << ',' << e.end << ')';
}

// The problems of a text read as a kind, the size left out.
std::vector<GameProblem> ProblemsOf(const std::string& text, TextKind kind = TextKind::Tooltip)
{
    std::vector<GameProblem> problems = ReadAsTheGame(text, kind).problems;
    // The removal below takes off whatever is last, so this guards the rule that the size closes
    // the list. The list must never be empty, as back() has no meaning then.
    EXPECT_EQ(problems.back().kind, ProblemKind::Size);
    problems.pop_back();
    return problems;
}

TEST(ReadAsTheGame, ListsTheProblemsWithTheirPlacesAndLevels)
{
    using K = ProblemKind;
    // One-letter names keep the rows short; R is a remark here, not a reset.
    constexpr ProblemLevel E = ProblemLevel::Error;
    constexpr ProblemLevel A = ProblemLevel::Warning;
    constexpr ProblemLevel R = ProblemLevel::Remark;
    const struct
    {
        const char* name;
        std::string text;
        // Listed by where they begin, not by when they become known. In "|r|c00FF0000x\r\n|cZ" the
        // color left open is told at its code, bytes 2 to 12, ahead of the malformed code at byte
        // 15. Its ignored alpha begins at the same byte and comes first of the two.
        std::vector<Expected> problems; // without the size, which always comes last
    } cases[] = {
        {"none", "|cFFFF0000a|r", {}},
        {"never closed", "ab|cFFFF0000c", {{K::UnclosedColor, R, 1, 3, 2, 12}}},
        {"switched, then never closed",
         "|cFFFF0000a|cFF00FF00b",
         {{K::UnclosedColor, R, 1, 12, 11, 21}}},
        {"reset with nothing open", "é\nx|R", {{K::ResetWithoutColor, R, 2, 2, 4, 6}}},
        {"not eight digits", "a|cFF00", {{K::MalformedColor, E, 1, 2, 1, 3}}},
        {"alpha", "|c80FF0000x|r", {{K::IgnoredAlpha, R, 1, 1, 0, 10}}},
        {"alpha just short of opaque", "|cFEFF0000x|r", {{K::IgnoredAlpha, R, 1, 1, 0, 10}}},
        {"alpha of F0", "|cf0FF0000x|r", {{K::IgnoredAlpha, R, 1, 1, 0, 10}}},
        {"pipe before a letter",
         "a||n||R||C",
         {{K::PipeBeforeLetter, E, 1, 2, 1, 4},
          {K::PipeBeforeLetter, E, 1, 5, 4, 7},
          {K::PipeBeforeLetter, E, 1, 8, 7, 10}}},
        {"several, in the order of the text",
         "|r|c00FF0000x\r\n|cZ",
         {{K::ResetWithoutColor, R, 1, 1, 0, 2},
          {K::IgnoredAlpha, R, 1, 3, 2, 12},
          {K::UnclosedColor, R, 1, 3, 2, 12},
          {K::MalformedColor, E, 2, 1, 15, 17}}},
        // Typos seen in published maps.
        {"a lone pipe typed for |r",
         "|cFF808080+9%| of bonus attack speed",
         {{K::UnclosedColor, R, 1, 1, 0, 10}, {K::PipeSeparator, R, 1, 14, 13, 14}}},
        {"a lone pipe before a letter", "|cFF808080+9%|of|r", {{K::LonePipe, E, 1, 14, 13, 15}}},
        {"a lone pipe before a character of two bytes", "a|é", {{K::LonePipe, E, 1, 2, 1, 4}}},
        {"a code that lost its pipe",
         "|ncffc3dbffCCкopocть|r",
         {{K::OrphanCode, E, 1, 3, 2, 11}, {K::ResetWithoutColor, R, 1, 21, 23, 25}}},
        {"orphan codes at a line start and after a blank",
         "CFF00FF00a\r\nb\tcFF00FF00 x cFF00FF0",
         {{K::OrphanCode, E, 1, 1, 0, 9}, {K::OrphanCode, E, 2, 3, 14, 23}}},
        {"no orphan inside a word", "abcFF00FF00 x", {}},
        // The typos of published texts: a pipe lost behind a code or a reset, "|n" typed for
        // "|c", an alpha forgotten; well-formed codes stay silent.
        {"a lost pipe behind a code", "|cFF00FF00cFF00FF00|r", {{K::OrphanCode, E, 1, 11, 10, 19}}},
        {"a lost pipe behind a reset",
         "|cFF00FF00a |rcffffcc00Or",
         {{K::OrphanCode, E, 1, 15, 14, 23}}},
        {"|n typed for |c, six digits",
         "|nffcc00Or|r",
         {{K::LineBreakForColor, E, 1, 1, 0, 8}, {K::ResetWithoutColor, R, 1, 11, 10, 12}}},
        {"|n typed for |c, eight digits",
         "a|nffffcc00Or",
         {{K::LineBreakForColor, E, 1, 2, 1, 11}}},
        {"a line break before a plain word", "a|nAbcdef et|nface", {}},
        {"an alpha forgotten", "|cff0000Feu|r", {{K::ForgottenAlpha, A, 1, 1, 0, 10}}},
        {"well-formed codes before words",
         "|cffffcc00Or|r |cFFFF00FFAbc|r |cffff00ffAbc|r |cff00ff00vert|r",
         {}},
        {"a pipe at the very end", "Or|", {{K::PipeAtEnd, R, 1, 3, 2, 3}}},
        {"a deliberate separator",
         "a | b|r",
         {{K::PipeSeparator, R, 1, 3, 2, 3}, {K::ResetWithoutColor, R, 1, 6, 5, 7}}},
        {"separators at a line's end and the text's",
         "a |\nb |",
         {{K::PipeSeparator, R, 1, 3, 2, 3}, {K::PipeAtEnd, R, 2, 3, 6, 7}}},
        {"a color hard to read", "|cFF000080bleu nuit|r", {{K::FaintColor, A, 1, 1, 0, 10}}},
        {"the darkest blue of the players reads well", "|cFF0042FFbleu|r", {}},
        {"black: warned at every code",
         "|cFF000000a|cFF000000b|r",
         {{K::FaintColor, A, 1, 1, 0, 10}, {K::FaintColor, A, 1, 12, 11, 21}}},
    };
    for (const auto& c : cases) {
        const std::vector<GameProblem> problems = ProblemsOf(c.text);
        // Ends the test on a mismatch, since the loop below indexes the expected list with the
        // positions of the found one and could otherwise run past its end.
        ASSERT_EQ(problems.size(), c.problems.size()) << c.name;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i], c.problems[i]) << c.name;
        }
    }
}

// The typos whose intent is certain fixed, and nothing else: the text then reads as meant.
TEST(FixCertainProblems, FixesTheCertainTyposOnly)
{
    // A fix adds, drops or changes only the bytes that are wrong. "|nffffcc00" has eight digits
    // and just gets its letter changed, whereas "|nffcc00" has six and also gets "ff" for the
    // alpha. In "|cff0000Feu" the F and e of the word were read as the last two digits, so "ff" in
    // front gives the word its letters back. A doubled pipe before r or n loses one pipe.
    const struct
    {
        std::string text;
        // Equal to the text in the rows that must stay untouched, down to the byte order mark and
        // a mix of "\n" and "\r\n".
        std::string fixed;
    } cases[] = {
        {"|cFF00FF00a |rcffffcc00Or|r", "|cFF00FF00a |r|cffffcc00Or|r"},
        {"Dégâts cFFFF0000+15|r", "Dégâts |cFFFF0000+15|r"},
        {"|nffcc00Or|r", "|cffffcc00Or|r"},
        {"a|nffffcc00Or|r", "a|cffffcc00Or|r"},
        {"|cff0000Feu|r", "|cffff0000Feu|r"},
        {"|cFFFF0000a||r b||n", "|cFFFF0000a|r b|n"},
        // Not certain: left as they are.
        {"||c et |x et |c12 et a | b", "||c et |x et |c12 et a | b"},
        {"\xEF\xBB\xBF"
         "ab\ncd\r\n|cFF00FF00 Or",
         "\xEF\xBB\xBF"
         "ab\ncd\r\n|cFF00FF00 Or"},
    };
    for (const auto& c : cases) {
        const FixedText result = FixCertainProblems(c.text);
        EXPECT_EQ(result.text, c.fixed) << c.text;
        EXPECT_EQ(result.fixes.size(), result.fixed.size());
        // Reads the result again: what is left, the size included, must offer no certain fix. One
        // pass is therefore enough, and no fix may create a new typo of the certain sort.
        for (const GameProblem& left : ReadAsTheGame(result.text).problems) {
            EXPECT_FALSE(CertainFix(left, result.text)) << c.text << ": " << ProblemMessage(left);
        }
    }
}

// The same text read as each kind: the levels of what depends on where it is shown.
TEST(ReadAsTheGame, LevelsDependOnTheKindOfText)
{
    using K = ProblemKind;
    // Optional, so that a row can tell "not reported for this kind" apart from any level.
    const std::optional<ProblemLevel> E = ProblemLevel::Error;
    const std::optional<ProblemLevel> A = ProblemLevel::Warning;
    const std::optional<ProblemLevel> R = ProblemLevel::Remark;
    const std::optional<ProblemLevel> none;
    const struct
    {
        const char* name;
        std::string text;
        K kind;
        // tooltip, name, quest, message, fragment, hotkey, tooltip's title
        std::optional<ProblemLevel> levels[7];
    } cases[] = {
        {"left open", "|cFFFF0000a", K::UnclosedColor, {R, A, R, R, none, R, R}},
        {"nothing to reset", "a|r", K::ResetWithoutColor, {R, R, R, R, none, R, R}},
        {"a line break", "a|nb", K::LineBreakInMessage, {none, none, none, A, none, none, none}},
        {"an alpha", "|c00FF0000a|r", K::IgnoredAlpha, {R, R, R, R, R, R, R}},
        {"a lost pipe", "cFFFF0000a", K::OrphanCode, {E, E, E, E, E, E, E}},
        {"faint", "|cFF101010a|r", K::FaintColor, {A, A, A, A, A, A, A}},
    };
    for (const auto& c : cases) {
        // The position in kTextKinds also picks the level in the row, so the rows must follow the
        // order of that list and it may hold no more than seven kinds. A new kind needs a new
        // column in each row.
        for (std::size_t k = 0; k < std::size(kTextKinds); ++k) {
            const std::vector<GameProblem> problems = ProblemsOf(c.text, kTextKinds[k]);
            // Looks at the first problem of the wanted sort and ignores others that the same text
            // may have as this kind.
            const auto found = std::find_if(problems.begin(), problems.end(),
                                            [&](const GameProblem& p) { return p.kind == c.kind; });
            const std::optional<ProblemLevel> level =
                found == problems.end() ? std::nullopt : std::optional(found->level);
            EXPECT_EQ(level, c.levels[k]) << c.name << " as " << TextKindName(kTextKinds[k]);
        }
    }
}

TEST(ReadAsTheGame, TellsTheSizeAgainstTheBudgetOfItsKind)
{
    // Returns the last problem by value, because the reading it comes from is a temporary that
    // ends with the statement.
    const auto size = [](const std::string& text, TextKind kind = TextKind::Tooltip) {
        return ReadAsTheGame(text, kind).problems.back();
    };
    // Exactly at the limit: the 1023rd byte still fits, so the size is merely told.
    const GameProblem within = size(std::string(1023, 'a'));
    EXPECT_EQ(within.level, ProblemLevel::Told);
    EXPECT_EQ(ProblemMessage(within),
              "taille : 1023 octets sur les 1023 permis pour une infobulle");

    const GameProblem beyond = size(std::string(1024, 'a'));
    EXPECT_EQ(beyond.level, ProblemLevel::Error);
    // The range covers what no longer fits. Offsets 0 to 1022 are the 1023 allowed bytes, so the
    // excess starts at offset 1023, which is column 1024 in a line of one-byte characters.
    EXPECT_EQ(beyond.begin, 1023U);
    EXPECT_EQ(beyond.end, 1024U);
    EXPECT_EQ(beyond.column, 1024U);
    EXPECT_EQ(ProblemMessage(beyond),
              "taille : 1024 octets, au-delà des 1023 permis pour une infobulle : le jeu peut "
              "planter");
    EXPECT_EQ(ProblemMessage(size(std::string(1024, 'a'), TextKind::Message)),
              "taille : 1024 octets, au-delà des 1023 permis pour un message : le jeu peut "
              "planter");

    // A character that does not fit whole is part of what is beyond.
    const GameProblem cut = size("x\n" + std::string(1020, 'a') + "é", TextKind::Name);
    EXPECT_EQ(cut.level, ProblemLevel::Error);
    EXPECT_EQ(cut.begin, 1022U);
    EXPECT_EQ(cut.line, 2U);
    EXPECT_EQ(cut.column, 1021U);

    // Quest descriptions are longer in published maps: only past what the game shows is it told.
    std::string quest;
    while (quest.size() < 1808) {
        quest += "|cFFFFCC00Objectif|r : trouver l'épée.\r\n";
    }
    // The unit is 42 bytes long, so this leaves 43 whole units (1806 bytes) and a bare "|c". The
    // problem that this stump causes does not matter, as only the size is looked at.
    quest.resize(1808);
    const GameProblem longQuest = size(quest, TextKind::Quest);
    EXPECT_EQ(longQuest.level, ProblemLevel::Told);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // beginning of the message and leaves its wording after the comma free.
    EXPECT_EQ(ProblemMessage(longQuest).rfind("taille : 1808 octets, ", 0), 0U);

    // With the é in front this makes 2 + 10 + 2456 = 2468 bytes but 2467 characters. The game
    // shows the last 2456, so the 11 hidden ones are at the front and the range marks the
    // beginning of the text, unlike the byte limit, which marks its end.
    const std::string tooLong = std::string(10, 'x') + std::string(kQuestCharactersShown, 'e');
    const GameProblem hidden = size("é" + tooLong, TextKind::Quest);
    EXPECT_EQ(hidden.level, ProblemLevel::Remark);
    EXPECT_EQ(hidden.begin, 0U);
    EXPECT_EQ(hidden.end, 12U); // the é and ten x, which the game leaves out
    EXPECT_EQ(ProblemMessage(hidden),
              "taille : 2468 octets, 2467 caractères : le jeu ne montre que les 2456 derniers "
              "caractères d'une quête");

    // Characters as the game draws them: a byte that starts none is one, as it shows U+FFFD.
    const struct
    {
        // Bytes of a sequence that stays incomplete count one by one: the last \xE2 and the \x82
        // behind it are two characters, giving 1501. A complete sequence counts once: the final
        // \xC3 pairs with \xA9, so 2000 letters, 999 broken bytes and one é make 3000.
        std::string text;
        std::size_t characters;
    } counted[] = {{std::string(3000, '\x80'), 3000},
                   {std::string(1500, '\xE2') + "\x82", 1501},
                   {std::string(1000, 'a') + std::string(500, '\xF0') + "\xF0\x9F\x98\x80", 1501},
                   {std::string(2000, 'x') + std::string(1000, '\xC3') + "\xA9", 3000}};
    for (const auto& c : counted) {
        const GameProblem counts = size(c.text, TextKind::Quest);
        EXPECT_EQ(counts.characters, c.characters) << c.text.size();
        // As many as the game's reading draws.
        EXPECT_EQ(Utf8CharacterCount(ReadAsTheGame(c.text).shown), c.characters);
    }

    // A hotkey is one character, and nothing else.
    const struct
    {
        // Counted as written, codes included: "|cFFFFCC00Q|r" is 10 + 1 + 2 = 13 characters. The é
        // passes although it takes two bytes.
        std::string text;
        ProblemLevel level;
        const char* message;
    } keys[] = {
        {"Q", ProblemLevel::Told, "taille : un caractère, comme une touche de raccourci le veut"},
        {"é", ProblemLevel::Told, "taille : un caractère, comme une touche de raccourci le veut"},
        {"QW", ProblemLevel::Error,
         "taille : 2 caractères : une touche de raccourci est un seul caractère, sans code"},
        {"", ProblemLevel::Error,
         "taille : 0 caractères : une touche de raccourci est un seul caractère, sans code"},
        {"|cFFFFCC00Q|r", ProblemLevel::Error,
         "taille : 13 caractères : une touche de raccourci est un seul caractère, sans code"},
    };
    for (const auto& key : keys) {
        const GameProblem problem = size(key.text, TextKind::Hotkey);
        EXPECT_EQ(problem.level, key.level) << key.text;
        EXPECT_EQ(ProblemMessage(problem), key.message) << key.text;
    }

    // Far beyond the limits of the other kinds, yet still only told.
    const GameProblem fragment = size(std::string(5000, 'f'), TextKind::Fragment);
    EXPECT_EQ(fragment.level, ProblemLevel::Told);
    EXPECT_EQ(ProblemMessage(fragment), "taille : 5000 octets (un fragment n'a pas de limite à lui "
                                        "seul)");
}

TEST(ReadAsTheGame, SaysWhatEachProblemMeans)
{
    const struct
    {
        std::string text;
        const char* message;
    } cases[] = {
        {"a|xb", "« |x » : une barre qui n'ouvre aucun code, le jeu l'affiche telle quelle "
                 "(« |r » ou « || » voulu ?)"},
        {"a|\x01", "« | » seule : une barre qui n'ouvre aucun code, le jeu l'affiche telle "
                   "quelle (« |r » ou « || » voulu ?)"},
        {"|cFF000080a|r", "couleur 000080 peu lisible sur le fond sombre des infobulles : "
                          "contraste de 1,2:1, moins de 2:1"},
        {"Or|", "« | » à la fin du texte : le jeu affiche la barre"},
        {"|cff0000Feu|r", "« Fe » lu comme la fin de la couleur : un code de six chiffres, où "
                          "l'alpha manque ? (« |cff » devant la couleur voulu ?)"},
        {"|nffcc00Or", "« |n » suivi de chiffres hexadécimaux et d'une lettre : le jeu passe à "
                       "la ligne et affiche les chiffres, « |c » voulu ?"},
        {"|c80ff0000a|r", "transparence 80 ignorée : le jeu affiche le texte opaque"},
    };
    for (const auto& c : cases) {
        // The first problem must be the one the row is about, so a text may have further ones
        // behind it: "|nffcc00Or" would still do with a reset at its end. With no problem found,
        // at() throws instead of reading past the list.
        EXPECT_EQ(ProblemMessage(ProblemsOf(c.text).at(0)), c.message) << c.text;
    }
    // The contrast ratio of WCAG 2: black on white, and a color on itself.
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {0xFF, 0xFF, 0xFF}), 21.0, 1e-9);
    // The ratio adds 0.05 to both luminances: equal colors give 1 whatever their luminance, and
    // white on black gives 1.05 / 0.05 = 21. The tolerance is for floating-point rounding.
    EXPECT_NEAR(ContrastRatio(kTooltipBackground, kTooltipBackground), 1.0, 1e-9);
}

// The text as the game shows it, by an independent reading: a regular expression finds the
// markers, leftmost first.
std::string Shown(const std::string& text)
{
    // Matches do not overlap, which settles rows of pipes: in "||cFF00FF00" the first match takes
    // both pipes, and what follows is plain text. Static, so that the expression is built once for
    // thousands of calls.
    static const std::regex marker(R"(\|\||\|[cC][0-9A-Fa-f]{8}|\|[rRnN]|\r\n)");
    std::string shown;
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker);
         it != std::sregex_iterator(); ++it) {
        shown += text.substr(at, static_cast<std::size_t>(it->position()) - at);
        const std::string found = it->str();
        if (found == "||") {
            shown += '|';
        } else if (found == "\r\n" || found == "|n" || found == "|N") {
            shown += '\n';
        }
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    // The rest behind the last marker, or the whole text if there was none.
    return shown + text.substr(at);
}

TEST(ReadAsTheGame, RunsJoinedGiveTheTextWithTheCodesTakenOut)
{
    // Mostly single characters, so that codes, doubled pipes and near misses also arise from
    // chance neighbours. Each piece is whole UTF-8 and "\r" comes only with "\n", as the regular
    // expression's reading does not cover broken bytes.
    static const std::string pieces[] = {"a", "|", "c", "C",  "r",    "R", "n",          "N",
                                         "F", "0", "f", "\n", "\r\n", "é", "|cFF00FF00", "|r"};
    // A fixed seed repeats the same texts on each run with the same standard library, so a failure
    // can be reproduced.
    std::mt19937 random(12);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        std::string joined;
        const std::vector<Line> lines = Lines(ReadAsTheGame(text));
        for (std::size_t l = 0; l < lines.size(); ++l) {
            joined += l == 0 ? "" : "\n";
            for (const ShownRun& run : lines[l]) {
                // Two markers in a row must not leave an empty run between them, which the joined
                // text alone would not show.
                ASSERT_FALSE(run.text.empty());
                joined += run.text;
            }
        }
        ASSERT_EQ(joined, Shown(text)) << ::testing::PrintToString(text);
    }
}

// What a reading in pieces tells, written down as it comes.
class Record final : public GameTextSink
{
public:
    void Shown(std::string_view characters, Rgb color) override
    {
        // Copied, so the record does not depend on how long the characters handed over stay valid.
        lines_.back().push_back({std::string(characters), color});
    }
    void LineBreak() override { lines_.emplace_back(); }
    void Problem(const GameProblem& problem) override { problems_.push_back(problem); }

    // The lines of one color joined as the whole reading gives them.
    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (const Line& given : lines_) {
            Line& line = lines.emplace_back();
            for (const ShownRun& run : given) {
                if (!line.empty() && line.back().color == run.color) {
                    line.back().text += run.text;
                } else {
                    line.push_back(run);
                }
            }
        }
        lines.pop_back(); // behind the last line's end
        return lines;
    }
    const std::vector<GameProblem>& Problems() const { return problems_; }

private:
    // One empty line to start with, so that back() is valid for characters arriving before any
    // line break.
    std::vector<Line> lines_{1};
    std::vector<GameProblem> problems_;
};

// Stricter than the comparison with Expected: details and counts must agree too, since the
// messages are built from them.
bool SameProblem(const GameProblem& a, const GameProblem& b)
{
    return a.kind == b.kind && a.level == b.level && a.line == b.line && a.column == b.column &&
           a.begin == b.begin && a.end == b.end && a.detail[0] == b.detail[0] &&
           a.detail[1] == b.detail[1] && a.bytes == b.bytes && a.characters == b.characters;
}

// Pieces cut anywhere, down to single bytes, read as the whole text is: the same lines, the
// same problems at the same places (the color left open told last, before the size).
TEST(GameReader, PiecesCutAnywhereReadAsTheWholeText)
{
    // Holds halves of characters, a stray continuation byte and a lone "\r" besides codes, so that
    // cuts fall within characters, markers and line ends, and broken bytes meet the cuts as well.
    static const std::string pieces[] = {"a",          "|",          "c",
                                         "r",          "n",          "F",
                                         "0",          "\n",         "\r\n",
                                         "\r",         "\xC3\xA9",   "\xC3",
                                         "\x80",       "\xE2\x82",   "\xF0\x9F\x91\x8D",
                                         "|cFF00FF00", "|c8000FF00", "|r",
                                         "||",         " ",          "cFF00FF00",
                                         "|x",         "|cFF000000", std::string(40, 'x')};
    std::mt19937 random(24);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 80);
    // At least 1, so the loop that hands out the pieces always moves on.
    std::uniform_int_distribution<std::size_t> cut(1, 60);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            text += pieces[piece(random)];
        }
        if (round % 8 == 0) {
            // More than 2456 characters, which passes both the byte limit and what is shown of a
            // quest. The text then ends in two-byte characters and an unfinished code.
            text += std::string(2500, 'y') + "\xC3\xA9\xC3\xA9|c"; // the size's place too
        }
        const TextKind kind = kTextKinds[round % std::size(kTextKinds)];
        Record record;
        GameReader reader(record, kind);
        // An empty text gets no Add at all, only Finish, and must still give one empty line and a
        // size.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t size = std::min(cut(random), text.size() - at);
            reader.Add(std::string_view(text).substr(at, size));
            at += size;
        }
        reader.Finish();

        const GameText whole = ReadAsTheGame(text, kind);
        ASSERT_EQ(record.Lines(), Lines(whole)) << ::testing::PrintToString(text);
        std::vector<GameProblem> expected = whole.problems;
        const auto unclosed = std::find_if(expected.begin(), expected.end(), [](const auto& p) {
            return p.kind == ProblemKind::UnclosedColor;
        });
        if (unclosed != expected.end()) {
            // The whole reading lists the open color where its code stands, but in pieces it is
            // known only at the end. This moves it to just before the size and keeps the others in
            // order: open color, pipe, size becomes pipe, open color, size.
            std::rotate(unclosed, unclosed + 1, expected.end() - 1);
        }
        // Holds only while a text has no more problems of one level than kMostProblemsKept,
        // because the whole reading drops the rest and the reader in pieces does not. Keep that in
        // mind when making the texts longer.
        ASSERT_EQ(record.Problems().size(), expected.size()) << ::testing::PrintToString(text);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_TRUE(SameProblem(record.Problems()[i], expected[i]))
                << ::testing::PrintToString(text) << " problem " << i << ": "
                << ::testing::PrintToString(record.Problems()[i]) << " against "
                << ::testing::PrintToString(expected[i]);
        }
    }
}

// A text of nothing but codes has a problem every two bytes: the whole reading keeps the
// first ones of each level in the order of the text, the size, and the count of the others;
// remarks by the thousand never hide an error behind them.
TEST(ReadAsTheGame, KeepsTheFirstProblemsOfEachLevelAndCountsTheOthers)
{
    const std::string red = "|cFFFF0000";
    auto repeated = [](std::string_view unit, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text += unit;
        }
        return text;
    };
    // Levels serve as indices into problemsLeftOut.
    const std::size_t remark = static_cast<std::size_t>(ProblemLevel::Remark);
    const std::size_t error = static_cast<std::size_t>(ProblemLevel::Error);
    // A color left open is a remark like the others and takes a place among those kept. When it
    // stands in front of kMostProblemsKept pipes it is kept and the last pipe is left out,
    // although it becomes known only at the end. Behind as many resets, it is itself the one left
    // out.
    const struct
    {
        const char* name;
        std::string text;
        std::size_t remarksLeftOut;
        std::size_t errorsLeftOut;
    } cases[] = {
        {"as many as kept", repeated("|r", kMostProblemsKept), 0, 0},
        {"more than kept", repeated("|r", 3 * kMostProblemsKept), 2 * kMostProblemsKept, 0},
        {"a color left open behind them", repeated("|r", kMostProblemsKept) + red, 1, 0},
        {"a color left open in front of them", red + repeated("| ", kMostProblemsKept), 1, 0},
        {"a color left open among them",
         repeated("|r", 10) + red + repeated("| ", kMostProblemsKept), 11, 0},
        {"an error behind many remarks", repeated("|r", 3 * kMostProblemsKept) + "|c",
         2 * kMostProblemsKept, 0},
        {"errors and remarks beyond what is kept", repeated("|r|c", 2 * kMostProblemsKept),
         kMostProblemsKept, kMostProblemsKept},
    };
    for (const auto& c : cases) {
        const GameText game = ReadAsTheGame(c.text);
        // The reader passes on each problem without a limit, which gives the full list to measure
        // the shortened one against.
        Record all;
        GameReader reader(all);
        reader.Add(c.text);
        reader.Finish();
        EXPECT_EQ(game.problemsLeftOut[remark], c.remarksLeftOut) << c.name;
        EXPECT_EQ(game.problemsLeftOut[error], c.errorsLeftOut) << c.name;
        // Per level, what is kept is what the reading found first, in the order of the text.
        std::vector<GameProblem> expected = all.Problems();
        // Puts the color left open, told late, back at its place. The sort is stable because
        // problems that begin at the same byte must keep the order they were told in, and it stops
        // short of the size, which stays last.
        std::stable_sort(expected.begin(), expected.end() - 1,
                         [](const auto& a, const auto& b) { return a.begin < b.begin; });
        for (const std::size_t level : {remark, error}) {
            // Pointers into the two problem lists, which do not change while they are in use.
            std::vector<const GameProblem*> found;
            std::vector<const GameProblem*> kept;
            const auto ofTheLevel = [level](const GameProblem& p) {
                // The size is left out because it can be an error itself in texts this long and
                // would upset the count.
                return static_cast<std::size_t>(p.level) == level && p.kind != ProblemKind::Size;
            };
            for (const GameProblem& p : expected) {
                if (ofTheLevel(p)) {
                    found.push_back(&p);
                }
            }
            for (const GameProblem& p : game.problems) {
                if (ofTheLevel(p)) {
                    kept.push_back(&p);
                }
            }
            // Nothing may vanish uncounted. It also means there are at least as many found as
            // kept, which the indexing below needs.
            ASSERT_EQ(kept.size() + game.problemsLeftOut[level], found.size()) << c.name;
            for (std::size_t i = 0; i < kept.size(); ++i) {
                ASSERT_TRUE(SameProblem(*kept[i], *found[i])) << c.name << " problem " << i;
            }
        }
        // The levels are limited separately but listed together, so the merged list must still
        // follow the text. The size is excluded, as its range has no place in that order.
        EXPECT_TRUE(std::is_sorted(game.problems.begin(), game.problems.end() - 1,
                                   [](const auto& a, const auto& b) { return a.begin < b.begin; }))
            << c.name;
        EXPECT_TRUE(SameProblem(game.problems.back(), expected.back())) << c.name;
    }
}

} // namespace
} // namespace tintomat
