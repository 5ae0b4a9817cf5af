// The built program run as a script runs it: arguments, standard input, standard output and
// error, exit status; with no display at all.
#include "colorcode/colored_snippet.h"
#include "colorcode/gradient_text.h"
#include "converter/codes_to_html.h"
#include "map_file_writer.h"
#include "page/preview_page.h"
#include "support/program_run.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <pty.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat {
namespace {

// The built program, as the tests of this file run it.
using test::Outcome;
using test::ReadAll;

// Runs the built program to its end with the text on its standard input and collects both outputs
// and the exit status. inChild runs in the child process before the program takes it over, which
// is where the tests close streams, set limits or change the environment without touching the test
// process. It must run after the harness has set up its pipes, or a test that points standard
// output at another device would have that undone.
Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& input = {},
                   const std::function<void()>& inChild = {})
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments, input, inChild);
}

// Replaces the calling process with the program, for tests that fork by themselves because they
// need a terminal, their own pipes or a signal at a chosen moment. Since it does not return, the
// code after a child's branch runs in the parent alone.
[[noreturn]] void ExecProgram(const std::vector<std::string>& arguments)
{
    test::ExecProgram(TINTOMAT_EXECUTABLE, arguments);
}

// The page expected for a text, built in the test process by calling the converter and the page
// code directly. The text must already have the window's line ends, CR LF, since nothing here
// converts them: a test that feeds a lone LF to the program passes CR LF here. The markup itself
// is pinned by the row of the start text, written out in full.
std::string MainTextPage(const std::string& windowText)
{
    return PageOf(*ConvertCodesToHtml(windowText, {}));
}

TEST(CommandLine, WritesWhatTheWindowWrites)
{
    // Holds both kinds of line end: the |n becomes a break tag in the page, while the LF is turned
    // into CR LF and gets no tag.
    const std::string start = "|cFF00FF00Color|r|nlol\n";
    // Letters of a gradient stand at i/n of the way unless --atteindre-fin is given. With a stop
    // at 25 and five letters, b stands at 20: four fifths of the way from red to blue, 3300CC. c
    // stands at 40, one fifth of the way from blue at 25 to green at 100, 0033CC. In the row with
    // a stop at 100, the color after it has no letter left to reach.
    const struct
    {
        const char* name;
        // Words after the options are joined with one blank, so three arguments give Texte à
        // coloriser. A lone - means standard input, as does giving no text at all; the page,
        // verifier and retirer rows use both forms.
        std::vector<std::string> arguments;
        // One line end at the close of a snippet's or gradient's text is dropped, and the program
        // ends its own output with one unless -n is given. Checked texts lose a byte order mark
        // before anything is measured: x|r and 1020 letters make 1023 bytes, one below the 1024
        // that a tooltip may not reach, so counting the mark's three bytes would add an error.
        std::string input;
        // In the budget row, ab with both closing codes takes 26 bytes; dropping the first |r
        // leaves 24, exactly the budget, so no further saving is applied. In the row that keeps
        // escapes, |n is not a letter: the colors are spread over a and b alone, which puts b
        // halfway, 608080. Positions in reports count from one: in the error row, ten characters
        // of code and three of text put the stray bar at column 14.
        std::string out;
    } cases[] = {
        {"single color",
         {"couleur", "-c", "FF0000", "Texte", "à", "coloriser"},
         "",
         BuildColoredSnippet(0x0000FF, "Texte à coloriser", CodeStyle::MapEditor, "FF") + "\n"},
        {"forum, #, lower case, no line end",
         {"couleur", "-fn", "-c", "#0000c0", "x"},
         "",
         "[color=0000C0]x[/color]"},
        {"opacity and standard input",
         {"couleur", "--couleur=00FF00", "-p", "50"},
         "abc\n",
         BuildColoredSnippet(0x00FF00, "abc", CodeStyle::MapEditor, "7F") + "\n"},
        {"bytes that are not UTF-8",
         {"couleur", "-c", "000000", "\xFF\xC3"},
         "",
         "|cFF000000\xFF\xC3|r\n"},
        {"gradient",
         {"degrade", "-d", "00FFFF", "-e", "C00000", "abc"},
         "",
         BuildGradientText(0x00FFFF00, 0xC0, "abc", CodeStyle::MapEditor, "FF") + "\n"},
        {"gradient keeps the escapes",
         {"degrade", "--debut", "00FFFF", "--fin", "C00000", "-"},
         "a|nb\r\n",
         "|cFF00FFFFa|r|n|cFF608080b|r\n"},
        {"forum gradient",
         {"degrade", "-f", "-d", "00FFFF", "-e", "C00000", "-p", "0", "ab"},
         "",
         BuildGradientText(0x00FFFF00, 0xC0, "ab", CodeStyle::Forum, "00") + "\n"},
        {"the start text's page",
         {"page"},
         start,
         "<html><body marginheight=0 marginwidth=0 leftmargin=0 topmargin=0 rightmargin=0 "
         "bottommargin=0>\r\n<font color=00FF00>Color</font><br>lol\r\n\r\n</body></html>\r\n"},
        {"a page of characters beyond the code page",
         {"page", "-"},
         "é€ 😀\r\n",
         MainTextPage("é€ 😀\r\n")},
        {"a check that finds nothing", {"verifier"}, "|cFFFF0000a|r", ""},
        {"a check that finds remarks only",
         {"verifier", "--niveau", "remarque", "-"},
         "x|r\n|c80FF0000y",
         "<entrée standard>:1:2: remarque: « |r » sans couleur ouverte : il n'a aucun "
         "effet\n<entrée standard>:2:1: remarque: transparence 80 ignorée : le jeu "
         "affiche le texte opaque\n<entrée standard>:2:1: remarque: couleur jamais fermée "
         "par « |r » : elle s'étend jusqu'à la fin du texte\n"},
        {"a check that finds an error",
         {"verifier"},
         "|cFF808080+9%|of|r |cFF000080x|r",
         "<entrée standard>:1:14: erreur: « |o » : une barre qui n'ouvre aucun code, le jeu "
         "l'affiche telle quelle (« |r » ou « || » voulu ?)\n<entrée standard>:1:20: "
         "avertissement: couleur 000080 peu lisible sur le fond sombre des infobulles : "
         "contraste de 1,2:1, moins de 2:1\n"},
        {"plain preview", {"apercu", "-c", "jamais"}, "|cFFFF0000a|r||b|nc\n", "a|b\nc\n"},
        {"a tooltip's line broken where the game breaks it",
         {"apercu", "-c", "jamais"},
         "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff",
         "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee\nfffffffff\n"},
        {"a line left whole when asked",
         {"apercu", "-c", "jamais", "--largeur", "aucune"},
         "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff",
         "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff\n"},
        {"a color carried across the break",
         {"apercu", "--couleurs=toujours"},
         "|cFFFF0000aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff",
         "\x1b[48;2;12;12;20m\x1b[38;2;255;0;0maaaaaaaaa bbbbbbbbb ccccccccc ddddddddd "
         "eeeeeeeee\x1b[0m\n\x1b[48;2;12;12;20m\x1b[38;2;255;0;0mfffffffff\x1b[0m\n"},
        {"preview in color",
         {"apercu", "--couleurs=toujours"},
         "|cFFFF0000a|rb",
         "\x1b[48;2;12;12;20m\x1b[38;2;255;0;0ma\x1b[38;2;255;255;255mb\x1b[0m\n"},
        {"version",
         {"--version"},
         "",
         "tintomat 1.0.0\nLicence MIT : vous pouvez le modifier et le redistribuer. Il n'y a "
         "AUCUNE GARANTIE.\n"},
        {"a prefix joined with a pipe in a gradient",
         {"degrade", "-d", "FF0000", "-e", "0000FF", "\xD8\x83|x"},
         "",
         "|cFFFF0000\xD8\x83|x|r\n"},
        {"every line end counts as CR LF, as the window holds it",
         {"verifier", "--niveau=remarque"},
         "a\nb\rc\xE2\x80\xA8"
         "d\xE2\x80\xA9|cFF00FF00",
         "<entrée standard>:5:1: remarque: couleur jamais fermée par « |r » : elle s'étend "
         "jusqu'à la fin du texte\n"},
        {"a page's line ends are the window's",
         {"page"},
         "a\rb\xE2\x80\xA8"
         "c\n",
         MainTextPage("a\r\nb\r\nc\r\n")},
        {"a byte order mark is no part of the text",
         {"verifier", "--niveau", "remarque"},
         "\xEF\xBB\xBFx|r" + std::string(1020, 'y'),
         "<entrée standard>:1:2: remarque: « |r » sans couleur ouverte : il n'a aucun "
         "effet\n"},
        {"nor of a snippet's",
         {"degrade", "-d", "000000", "-e", "000000"},
         "\xEF\xBB\xBFx\n",
         "|cFF000000x|r\n"},
        {"stops of a gradient, mixed in OKLab, reaching the end",
         {"degrade", "--arret", "FF0000", "--arret", "00FF00", "--espace", "oklab",
          "--atteindre-fin", "abcde"},
         "",
         "|cFFFF0000a|r|cFFED7300b|r|cFFD0A800c|r|cFFA0D500d|r|cFF00FF00e|r\n"},
        {"a stop at its place between the start and the end",
         {"degrade", "-n", "-d", "FF0000", "-a", "0000FF@25", "-e", "00FF00", "abcde"},
         "",
         "|cFFFF0000a|r|cFF3300CCb|r|cFF0033CCc|r|cFF007788d|r|cFF00BB44e|r"},
        {"a stop placed at the very end, the one behind it never reached",
         {"degrade", "-n", "-a", "FF0000", "-a", "00FF00@100", "-a", "0000FF", "abcd"},
         "",
         "|cFFFF0000a|r|cFFBF4000b|r|cFF808000c|r|cFF40BF00d|r"},
        {"savings",
         {"degrade", "-n", "-a", "FF0000", "-a", "00FF00", "--atteindre-fin", "--sans-fermeture",
          "--blancs-nus", "a b"},
         "",
         "|cFFFF0000a |cFF00FF00b|r"},
        {"the fewest savings within a budget",
         {"degrade", "-n", "-a", "FF0000", "-a", "00FF00", "--atteindre-fin", "--budget", "24",
          "ab"},
         "",
         "|cFFFF0000a|cFF00FF00b|r"},
        {"codes taken out, line ends kept", {"retirer"}, "|cFF00FF00a|r||b|n\r\n", "a||b|n\r\n"},
        {"forum tags taken out", {"retirer", "-f", "-"}, "[color=#FF0000]a[/COLOR]", "a"},
        {"a player's color", {"couleur", "--joueur", "14", "x"}, "", "|cFF0000C3x|r\n"},
        {"control characters that would reach the terminal",
         {"apercu", "-c", "jamais"},
         "a\x1B\xC2\x9B[31m\x7F\xC2\xA0",
         "a\xE2\x90\x9B\xEF\xBF\xBD[31m\xE2\x90\xA1\xC2\xA0\n"},
    };
    // The last row is about what a terminal would obey: the escape and DEL come out as their
    // visible symbols, the two-byte C1 control as the replacement character, and the no-break
    // space, close to it in value, unchanged.
    for (const auto& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, c.input);
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
        // Problems found are results, not failures of the program, so they go to standard output
        // and standard error stays empty in every row. Only an error among the lines of verifier
        // raises the status to 1; remarks and warnings leave it at 0.
        const bool errors = outcome.out.find(": erreur: ") != std::string::npos;
        EXPECT_EQ(outcome.status, errors && c.arguments[0] == "verifier" ? 1 : 0) << c.name;
    }
}

TEST(CommandLine, BadInputIsToldAndEndsWithItsStatus)
{
    // A folder of this test's own: the shared /tmp may hold anything another program left there.
    char pattern[] = "/tmp/tintomat-vide-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string empty = pattern;
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string err; // the gist
        // 2 is a command line that asks for something wrong, 3 an input that cannot be read, 4 an
        // output that cannot be written. 1 is a sound request without a result: six letters and a
        // color code do not fit in 3 bytes whatever is saved.
        int status;
    } cases[] = {
        {"not six hex digits", {"couleur", "-c", "GG0000", "x"}, "couleur invalide", 2},
        {"five digits", {"degrade", "-d", "00FFF", "-e", "000000", "x"}, "couleur invalide", 2},
        {"percentage above 100", {"couleur", "-c", "FF0000", "-p", "101", "x"}, "opacité", 2},
        {"percentage not a number",
         {"couleur", "-c", "FF0000", "-p", "beaucoup", "x"},
         "opacité",
         2},
        {"no color", {"couleur", "x"}, "--couleur", 2},
        {"no end color", {"degrade", "-d", "000000", "x"}, "--fin", 2},
        {"one stop only", {"degrade", "--arret", "FF0000", "x"}, "de 2 à 16", 2},
        {"a stop beyond its place",
         {"degrade", "-a", "FF0000", "-a", "00FF00@200", "x"},
         "place",
         2},
        {"a bad stop", {"degrade", "-a", "FF0000", "-a", "verre", "x"}, "couleur invalide", 2},
        {"a name nearly known",
         {"couleur", "-c", "gould", "x"},
         "ou un nom de couleur : gold ?",
         2},
        {"an unknown mixing",
         {"degrade", "-d", "000000", "-e", "FFFFFF", "-s", "cmjn", "x"},
         "srgb ou oklab",
         2},
        {"no player 25", {"couleur", "-j", "25", "x"}, "de 1 à 24", 2},
        {"no player 0", {"couleur", "-j", "0", "x"}, "de 1 à 24", 2},
        {"a player by name", {"couleur", "-j", "bleu", "x"}, "de 1 à 24", 2},
        {"a start color with a place",
         {"degrade", "-d", "FF0000@50", "-e", "00FF00", "x"},
         "couleur invalide",
         2},
        {"a budget nothing holds in",
         {"degrade", "-d", "FF0000", "-e", "00FF00", "--budget", "3", "abcdef"},
         "aucune économie",
         1},
        {"letters per color not a number",
         {"degrade", "-d", "FF0000", "-e", "00FF00", "--lettres", "deux", "x"},
         "--lettres",
         2},
        {"a color and a player", {"couleur", "-c", "FF0000", "-j", "1", "x"}, "--joueur", 2},
        {"an option without its value", {"couleur", "-c"}, "manquante", 2},
        {"unknown option", {"couleur", "--bidon", "x"}, "bidon", 2},
        {"unknown command", {"dessiner"}, "commande inconnue", 2},
        {"only an option of a command", {"-c", "FF0000"}, "inconnue", 2},
        {"two files", {"page", "a", "b"}, "un seul fichier", 2},
        {"bad color mode", {"apercu", "-c", "parfois"}, "auto, toujours ou jamais", 2},
        {"bad width", {"apercu", "--largeur", "large"}, "infobulle ou aucune", 2},
        {"missing file", {"page", "/nonexistent/texte.txt"}, "n'existe pas", 3},
        {"missing file among others", {"verifier", "/nonexistent/a.txt"}, "n'existe pas", 3},
        {"unwritable output", {"page", "-o", "/nonexistent/lol.html"}, "/nonexistent", 4},
        {"a text that starts with a dash",
         {"couleur", "-c", "FF0000", "-15 points"},
         "« -- » termine les options",
         2},
        {"a folder that is no map",
         {"verifier", empty},
         empty + " : ce dossier de carte n'a pas de war3map.wts",
         3},
        {"no command", {"--"}, "Utilisation : tintomat", 2},
        {"an unknown kind of text", {"verifier", "--champ", "titre"}, "infobulle, nom", 2},
        {"an unknown level", {"verifier", "--niveau", "grave"}, "erreur, avertissement", 2},
        {"players with an argument", {"joueurs", "extra"}, "aucun argument", 2},
        {"a budget for forum tags",
         {"degrade", "-f", "--budget", "10", "-d", "FF0000", "-e", "00FF00", "abcdef"},
         "ne vaut que pour les codes de l'éditeur de carte",
         2},
        {"a page onto a folder",
         {"page", "-o", empty},
         empty + " : un dossier porte déjà ce nom",
         4},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, "x");
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.status, c.status) << c.name;
    }
    std::filesystem::remove(empty);
}

// What `verifier` lists and how it ends: errors fail, warnings and remarks only with --strict,
// --niveau sets the least level listed, --champ the kind of text.
TEST(CommandLine, CheckListsByLevelAndFailsOnErrors)
{
    // 1808 bytes lie between two limits: too many for a tooltip, where 1024 is already an error,
    // and accepted for a quest. The same text therefore gives an error or nothing depending on
    // --champ alone.
    const std::string quest = std::string(1808, 'q');
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        // An empty list means nothing written at all, not merely no error. --strict looks at what
        // is listed: the same a|r passes with --strict alone and fails once --niveau remarque
        // brings the remark into the list.
        std::vector<std::string> levels; // of the lines written, in order
        int status;
    } cases[] = {
        {"remarks are not listed by default", {"verifier"}, "a | b|r|cFF00FF00", {}, 0},
        {"nor fail with --strict when not listed", {"verifier", "--strict"}, "a|r", {}, 0},
        {"but do when listed",
         {"verifier", "--strict", "--niveau", "remarque"},
         "a|r",
         {"remarque"},
         1},
        {"a warning does not fail", {"verifier"}, "|cFF000000a|r", {"avertissement"}, 0},
        {"unless strict", {"verifier", "--strict"}, "|cFF000000a|r", {"avertissement"}, 1},
        {"errors only",
         {"verifier", "--niveau", "erreur"},
         "|cFF000000a|r cFF00FF00",
         {"erreur"},
         1},
        {"a tooltip over its budget", {"verifier"}, std::string(1024, 't'), {"erreur"}, 1},
        {"a quest of 1808 bytes", {"verifier", "--champ", "quete"}, quest, {}, 0},
        {"a quest read as a tooltip", {"verifier"}, quest, {"erreur"}, 1},
        {"a name left open", {"verifier", "--champ=nom"}, "|cFFFFCC00Épée", {"avertissement"}, 0},
        {"a fragment left open",
         {"verifier", "--champ", "fragment", "--strict", "--niveau", "remarque"},
         "|cFFFFCC00Épée",
         {},
         0},
        {"a line break in a message",
         {"verifier", "--champ", "message"},
         "a|nb",
         {"avertissement"},
         0},
    };
    const std::regex line(R"(^<entrée standard>:\d+:\d+: (\w+): .*$)");
    for (const auto& c : cases) {
        const Outcome outcome = RunProgram(c.arguments, c.input);
        std::vector<std::string> levels;
        std::istringstream lines(outcome.out);
        for (std::string written; std::getline(lines, written);) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(written, match, line)) << c.name << ": " << written;
            levels.push_back(match[1]);
        }
        EXPECT_EQ(levels, c.levels) << c.name << ": " << outcome.out;
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err, "") << c.name;
    }
}

TEST(CommandLine, NoCommandIsAUsageErrorToldOnStandardError)
{
    // The lone -- stands for no command here, because an empty argument list starts the window
    // instead. The usage goes to standard error so that a script reading standard output gets
    // nothing it could mistake for a result.
    const Outcome outcome = RunProgram({"--"});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.status, 2);
}

// Qt's own options start the window too, as in any Qt program; anything else is the command
// line's.
TEST(CommandLine, WithoutADisplayTheWindowSaysSoInFrench)
{
    // Status 5 belongs to a window that finds no display. An option with a value takes two words,
    // -style fusion, or one, --style=fusion, and both forms must be recognized for the arguments
    // to count as the window's.
    const std::vector<std::string> forTheWindow[] = {
        {}, {"-style", "fusion"}, {"-reverse"}, {"--style=fusion", "-platform", "xcb"}};
    for (const auto& arguments : forTheWindow) {
        const Outcome outcome = RunProgram(arguments);
        EXPECT_EQ(outcome.status, 5) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("tintomat: aucun affichage trouvé", 0), 0U) << outcome.err;
        EXPECT_NE(outcome.err.find("tintomat --help"), std::string::npos) << outcome.err;
    }
    // These stay with the command line: an option of Qt's without its value, a Qt option followed
    // by a command, an unknown option, and Qt's option after the -- that ends options.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"-style"}, {"-reverse", "couleur"}, {"-x"}, {"--", "-reverse"}}) {
        EXPECT_EQ(RunProgram(arguments).status, 2) << arguments.front();
    }
}

// A test run with its own standard streams closed still gives the program its input: the pipes
// made for the program do not land on those numbers, where the child's own redirection would
// close them again.
TEST(CommandLine, AProgramRunFromATestWithoutStandardStreamsGetsItsInput)
{
    // Copies are kept first, because closing 0, 1 and 2 makes them the lowest free numbers, which
    // the next pipes would be given. They are put back before the checks, or a failure's message
    // would have nowhere to go.
    const int kept[3] = {dup(0), dup(1), dup(2)};
    close(0);
    close(1);
    close(2);
    const Outcome outcome = RunProgram({"retirer"}, "|cFF00FF00a|r b");
    for (int fd = 0; fd < 3; ++fd) {
        dup2(kept[fd], fd);
        close(kept[fd]);
    }
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "a b");
}

// What the program writes to a terminal, run on a file with NO_COLOR set or not.
std::string InATerminal(const std::vector<std::string>& arguments, const char* noColor)
{
    int terminal = -1;
    // forkpty gives the child a terminal as its three standard streams and the parent the other
    // end, so normal output and errors arrive mixed in one text. The variables are set in the
    // child alone, which leaves the test process's environment as it was. COLORTERM is fixed so
    // that the color codes expected do not depend on where the tests run.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        setenv("COLORTERM", "truecolor", 1);
        if (noColor != nullptr) {
            setenv("NO_COLOR", noColor, 1);
        } else {
            unsetenv("NO_COLOR");
        }
        setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
        ExecProgram(arguments);
    }
    std::string out;
    char buffer[4096];
    // On Linux, reading the terminal fails once the child's side is closed, so the loop ends on an
    // error as well as on zero; both mean that the output is complete. Waiting for the child comes
    // after, since a child still writing to a full terminal would not end.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(terminal);
    waitpid(child, nullptr, 0);
    return out;
}

// NO_COLOR (set and not empty) turns the preview's colors off in a terminal, but for colors
// asked for.
TEST(CommandLine, NoColorTurnsOffThePreviewsColors)
{
    char path[] = "/tmp/tintomat-no-color-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // The text has no closing code and no line end; the preview adds the reset and the line break
    // itself. It is read from a file because the child's standard input is the terminal.
    ASSERT_EQ(write(file, "|cFFFF0000a", 11), 11);
    close(file);
    const std::string colored = "\x1b[48;2;12;12;20m\x1b[38;2;255;0;0ma\x1b[0m\r\n";
    EXPECT_EQ(InATerminal({"apercu", path}, nullptr), colored);
    EXPECT_EQ(InATerminal({"apercu", path}, ""), colored);
    EXPECT_EQ(InATerminal({"apercu", path}, "1"), "a\r\n");
    EXPECT_EQ(InATerminal({"apercu", "-c", "toujours", path}, "1"), colored);
    unlink(path);
}

// Every command's output, however short, is checked: a full disk or a closed stream is told,
// with its reason, and the status says so.
TEST(CommandLine, OutputsThatCannotBeWrittenAreTold)
{
    // /dev/full takes no byte: each write to it fails as on a full disk. Putting it in place of
    // descriptor 1 leaves standard error free to carry the message that is checked.
    const auto intoFullDevice = [] {
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, 1);
        close(full);
    };
    // Short outputs such as the version fit in a buffer and may meet the device only when it is
    // flushed at the end; a program that did not check that last step would report success. The
    // commands that read text get one with codes in it, so that even verifier has something to
    // write.
    const std::vector<std::string> commands[] = {
        {"couleur", "-c", "FF0000", "x"},
        {"degrade", "-d", "FF0000", "-e", "00FF00", "xy"},
        {"page"},
        {"verifier"},
        {"apercu"},
        {"--version"},
        {"--help"},
        {"couleur", "--help"},
    };
    for (const auto& arguments : commands) {
        const Outcome outcome = RunProgram(arguments, "|r||n", intoFullDevice);
        EXPECT_EQ(outcome.status, 4) << arguments[0];
        EXPECT_NE(outcome.err.find("sortie standard : plus de place sur le disque"),
                  std::string::npos)
            << arguments[0] << ": " << outcome.err;
    }
    const Outcome closed = RunProgram({"couleur", "-c", "FF0000", "x"}, "", [] { close(1); });
    EXPECT_EQ(closed.status, 4);
    EXPECT_NE(closed.err.find("sortie standard : elle est fermée"), std::string::npos)
        << closed.err;
}

TEST(CommandLine, AClosedStandardInputIsToldAsSuch)
{
    const Outcome outcome = RunProgram({"verifier"}, "", [] { close(0); });
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.err.find("entrée standard impossible : elle est fermée"), std::string::npos)
        << outcome.err;
}

// A page that cannot be written whole leaves the file it would replace as it was, even when
// that file is the input, and nothing beside it.
TEST(CommandLine, AFailedPageLeavesTheOldFileWhole)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string input = std::string(folder) + "/texte.txt";
    const std::string page = std::string(folder) + "/lol.html";
    const std::string text = std::string(64 << 10, 'a') + "\n";
    // The ignored signal matters: by default SIGXFSZ ends a process that passes its file size
    // limit, while ignored it lets the write fail with an error the program can report. Both the
    // limit and an ignored signal survive the exec.
    const auto smallDisk = [] {
        // What a full disk does to a write, without one: past 16 KB, writes fail.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 << 10, 16 << 10};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // Both files are written afresh for each target, since the second pass names the input as the
    // output: overwriting it in place would destroy the text being read.
    for (const std::string& target : {page, input}) {
        std::ofstream(input) << text;
        std::ofstream(page) << "ancienne page";
        const Outcome outcome = RunProgram({"page", input, "-o", target}, "", smallDisk);
        EXPECT_EQ(outcome.status, 4) << target;
        EXPECT_EQ(outcome.err.rfind("tintomat: " + target + " : ", 0), 0U) << outcome.err;
        std::stringstream kept;
        kept << std::ifstream(target).rdbuf();
        EXPECT_EQ(kept.str(), target == page ? "ancienne page" : text) << target;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++files;
        }
        EXPECT_EQ(files, 2U) << "a partial page was left behind";
    }
    std::filesystem::remove_all(folder);
}

TEST(CommandLine, HelpForTheProgramAndEachCommand)
{
    const Outcome program = RunProgram({"--help"});
    EXPECT_EQ(program.status, 0);
    const Outcome players = RunProgram({"joueurs"});
    // Twenty-five characters are the first line with its line end: number, name padded to a
    // column, digits. Player 1 is Rouge with FF0303, the same value ColorNamed gives for red.
    EXPECT_EQ(players.out.substr(0, 25), " 1  Rouge         FF0303\n");
    EXPECT_EQ(std::count(players.out.begin(), players.out.end(), '\n'), 24);
    for (const char* command : {"couleur", "degrade", "page", "verifier", "apercu", "retirer",
                                "joueurs", "couleurs", "prereglages", "chaines"}) {
        EXPECT_NE(program.out.find(command), std::string::npos) << command;
        const Outcome help = RunProgram({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("Utilisation : tintomat ") + command, 0), 0U)
            << help.out;
        // An example of the command, then where to report a fault.
        EXPECT_NE(help.out.find(std::string("Exemple :\n  tintomat ") + command), std::string::npos)
            << help.out;
        EXPECT_NE(help.out.find("Signalez les anomalies"), std::string::npos) << help.out;
    }
    EXPECT_NE(RunProgram({"couleur", "-h"}).out.find("--couleur <RRGGBB>"), std::string::npos);
}

TEST(CommandLine, LongPageIsWrittenInPiecesWithoutCuttingACharacter)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/long.txt";
    // Two-byte characters behind one byte: every other piece would end inside one.
    std::string text = "x";
    // The text grows two bytes at a time from one, so its size stays odd and ends just past 3 MiB.
    // With characters starting at odd offsets, a piece of even size ends in the middle of one.
    while (text.size() < (3 << 20)) {
        text += "é";
    }
    std::ofstream(path) << text;
    const Outcome outcome = RunProgram({"page", path});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out == MainTextPage(text)) << "the pages differ";
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(CommandLine, PageGoesToTheFileNamed)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string text = std::string(folder) + "/texte.txt";
    const std::string page = std::string(folder) + "/lol.html";
    std::ofstream(text) << "a|nb\n";
    const Outcome outcome = RunProgram({"page", text, "--sortie", page});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    std::stringstream written;
    written << std::ifstream(page).rdbuf();
    EXPECT_EQ(written.str(), MainTextPage("a|nb\r\n"));
    std::remove(page.c_str());
    std::remove(text.c_str());
    rmdir(folder);
}

// What a text or a file's name holds reaches the terminal as marks, never as its commands: C0
// and C1 controls, DEL, and the controls that turn text around.
TEST(CommandLine, ProblemsAndPreviewsShowControlsAsMarks)
{
    // Each control stands right behind a bar, so verifier has to quote it as an unknown code in
    // its message, the place where it would otherwise reach the terminal raw. Literals are broken
    // before 31m and b because those characters would be read as further digits of the hex escape.
    const std::string text = "a|\xC2\x9B"
                             "31m |\xE2\x80\xAE"
                             "b |\x1B c|\xE2\x81\xA7 |\xD8\x9C";
    for (const char* command : {"verifier", "apercu"}) {
        const Outcome outcome = RunProgram({command, "--", "-"}, text);
        for (const std::string control :
             {"\xC2\x9B", "\xE2\x80\xAE", "\x1B", "\xE2\x81\xA7", "\xD8\x9C"}) {
            // The preview's own color codes start with ESC as well, so this also holds apercu to
            // plain text when its output is a pipe.
            EXPECT_EQ(outcome.out.find(control), std::string::npos) << command;
        }
        EXPECT_NE(outcome.out.find("\xEF\xBF\xBD"), std::string::npos) << command;
    }
    EXPECT_NE(RunProgram({"verifier"}, text).out.find("« |\xEF\xBF\xBD »"), std::string::npos);
}

std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// "-o" writes as any Unix tool writes: into a device, a pipe or standard output as they stand,
// through a link to its end, and over a page keeping its permissions.
TEST(CommandLine, PageOutputIsWrittenIntoWhatTheNameIs)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string base = folder;
    const std::string text = base + "/texte.txt";
    std::ofstream(text) << "|cFFFF0000a|r";
    const std::string page = MainTextPage("|cFFFF0000a|r");

    // As root, a faulty program would replace the machine's own devices: the test makes its
    // own where it can. Anyone else may write into the machine's but never replace them.
    std::string full = "/dev/full";
    std::string null = "/dev/null";
    // mknod needs root, which is why the branch exists; the numbers make the same kernel devices
    // as full and null under names the test may lose. A folder mounted nodev lets mknod succeed
    // but refuses the opening, hence the trial open before going on.
    if (geteuid() == 0) {
        full = base + "/full";
        null = base + "/null";
        ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
        ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        const int usable = open(null.c_str(), O_WRONLY);
        if (usable < 0) {
            std::filesystem::remove_all(folder);
            GTEST_SKIP() << base << " holds no usable device (nodev): run as another user";
        }
        close(usable);
    }
    const Outcome written = RunProgram({"page", text, "-o", full});
    EXPECT_EQ(written.status, 4);
    EXPECT_NE(written.err.find(full + " : plus de place sur le disque"), std::string::npos)
        << written.err;
    const Outcome discarded = RunProgram({"page", text, "-o", null});
    EXPECT_EQ(discarded.status, 0) << discarded.err;
    struct stat after
    {
    };
    // null must come last: after still holds its record when the device number is checked below
    // the loop. That check tells the real null device from another character device put at the
    // name.
    for (const std::string& device : {full, null}) {
        ASSERT_EQ(stat(device.c_str(), &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode)) << device << " was replaced";
    }
    EXPECT_EQ(after.st_rdev, makedev(1, 3));

    // The machine's own names for standard output only when a fault could not replace them.
    const std::string output = base + "/sortie";
    // The link leads to descriptor 1 of whichever process follows it, so the program meets its own
    // standard output, the harness's pipe.
    ASSERT_EQ(symlink("/proc/self/fd/1", output.c_str()), 0);
    std::vector<std::string> outputs = {"-", output};
    if (geteuid() != 0) {
        outputs.insert(outputs.end(), {"/dev/stdout", "/dev/fd/1"});
    }
    for (const std::string& name : outputs) {
        const Outcome out = RunProgram({"page", text, "-o", name});
        EXPECT_EQ(out.status, 0) << name << ": " << out.err;
        EXPECT_TRUE(out.out == page) << name;
    }

    const std::string fifo = base + "/tube";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe by name waits for the other side, so the reader has to be a second process
    // started before the program; run one after the other in a single process, neither opening
    // would return. The reader ends with _exit, which skips the test framework's own cleanup, and
    // reports the comparison through its status.
    const pid_t reader = fork();
    if (reader == 0) {
        const int in = open(fifo.c_str(), O_RDONLY);
        const std::string got = ReadAll(in);
        _exit(got == page ? 0 : 1);
    }
    EXPECT_EQ(RunProgram({"page", text, "-o", fifo}).status, 0);
    int readerStatus = -1;
    waitpid(reader, &readerStatus, 0);
    EXPECT_EQ(readerStatus, 0) << "the pipe did not get the page";
    // lstat looks at the name itself without following it; the same call below shows that the link
    // stayed a link while the file it names got the page.
    ASSERT_EQ(lstat(fifo.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the pipe was replaced";

    const std::string old = base + "/ancienne.html";
    const std::string link = base + "/lien.html";
    std::ofstream(old) << "ancienne page";
    ASSERT_EQ(chmod(old.c_str(), 0644), 0);
    ASSERT_EQ(symlink("ancienne.html", link.c_str()), 0);
    EXPECT_EQ(RunProgram({"page", text, "-o", link}).status, 0);
    ASSERT_EQ(lstat(link.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode)) << "the link was replaced";
    EXPECT_TRUE(FileText(old) == page);
    ASSERT_EQ(stat(old.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0644U);

    const std::string fresh = base + "/neuve.html";
    // A new file starts from 0666 and loses the umask's bits: 0666 without 027 is 0640.
    const Outcome made = RunProgram({"page", text, "-o", fresh}, "", [] { umask(027); });
    EXPECT_EQ(made.status, 0);
    ASSERT_EQ(stat(fresh.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    std::filesystem::remove_all(folder);
}

// A command's failures to write name their reason in words, and an output that would block is
// waited on until it takes everything.
TEST(CommandLine, OutputFailuresHaveTheirReasonsAndANonBlockingOutputIsWaitedOn)
{
    const Outcome broken = RunProgram({"couleur", "-c", "FF0000", "x"}, "", [] {
        // With SIGPIPE left at its default, writing to a pipe without a reader would end the
        // program silently; ignored, the write fails and the program can say why.
        signal(SIGPIPE, SIG_IGN);
        int ends[2];
        if (pipe(ends) == 0) {
            close(ends[0]);
            dup2(ends[1], 1);
        }
    });
    EXPECT_EQ(broken.status, 4);
    EXPECT_NE(broken.err.find("le programme qui lisait la sortie s'est arrêté"), std::string::npos)
        << broken.err;

    // A slow reader behind a non-blocking pipe: far more than the pipe holds goes through.
    const std::string text(1 << 20, 'a');
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            close(fd);
        }
        // The flag is set on the writing end alone: the test's reading end is a separate open file
        // and still blocks.
        fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
        ExecProgram({"retirer"});
    }
    close(in[0]);
    close(out[1]);
    // The whole megabyte is written before a byte is read back, which needs retirer to take in its
    // input before it fills the output pipe; a command that streamed would wait on the test while
    // the test waited on it.
    [[maybe_unused]] const ssize_t given = write(in[1], text.data(), text.size());
    close(in[1]);
    // The pause gives the program time to fill the pipe and meet a write that would block. Without
    // it the reader could keep pace and the waiting would go untested.
    usleep(200 * 1000);
    const std::string got = ReadAll(out[0]);
    close(out[0]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(got.size(), text.size());
}

// Stopped from outside while it writes a page, the command deletes its unfinished file and
// ends by the signal that stopped it.
TEST(CommandLine, AStoppedPageLeavesNothingBehind)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string text = std::string(folder) + "/texte.txt";
    {
        std::ofstream file(text);
        // About two million pieces of 15 bytes make some 30 MiB, enough for the page to take a
        // noticeable time to write. The enclosing block closes the file before the program reads
        // it.
        for (int i = 0; i < (1 << 21); ++i) {
            file << "|cFFFF0000é|r ";
        }
    }
    const std::string page = std::string(folder) + "/lol.html";
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        // A loaded machine may let the page finish (its file whole in place) between the sight
        // of its file under way and the signal: such a run says nothing of a stop, so it is
        // made again.
        int status = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            std::filesystem::remove(page);
            const pid_t child = fork();
            if (child == 0) {
                // An ignored signal stays ignored across exec, and a test runner may have been
                // started with SIGHUP ignored; the default is restored so that the signal can stop
                // the program unless it handles it itself.
                signal(stop, SIG_DFL);
                const int null = open("/dev/null", O_RDWR);
                dup2(null, 1);
                dup2(null, 2);
                ExecProgram({"page", text, "-o", page});
            }
            // Stopped once its unfinished file stands beside the page.
            bool seen = false;
            for (int wait = 0; wait < 20000 && !seen; ++wait) {
                for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                    // The point after the name sets the unfinished file apart: the finished page
                    // is lol.html and does not match.
                    seen = seen || entry.path().filename().string().rfind("lol.html.", 0) == 0;
                }
                if (!seen) {
                    usleep(500);
                }
            }
            EXPECT_TRUE(seen) << "no file under way was seen";
            // The child has not been waited for yet, so its number still belongs to it even if it
            // has just ended, and the signal cannot hit another process.
            kill(child, stop);
            waitpid(child, &status, 0);
            // Both conditions are needed: ended by a signal and no page in place. A run that
            // finished first has a page or a normal status, and the next attempt clears the page
            // before it starts.
            if (WIFSIGNALED(status) && !std::filesystem::exists(page)) {
                break;
            }
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << stop;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++files;
        }
        EXPECT_EQ(files, 1U) << "signal " << stop << " left a file behind";
    }
    std::filesystem::remove_all(folder);
}

// Short of memory, a command says so in French and ends with a status of its own; an endless
// input is refused at a size told, not held until the system stops the program.
TEST(CommandLine, OutOfMemoryAndEndlessInputsAreTold)
{
    // Limits the address space to 256 MiB. The text of 100 MiB does not fit in it together with
    // the further memory the work takes, so an allocation fails along the way.
    const auto littleMemory = [] {
        const rlimit limit{256 << 20, 256 << 20};
        setrlimit(RLIMIT_AS, &limit);
    };
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string text = std::string(folder) + "/texte.txt";
    std::ofstream(text) << std::string(100 << 20, 'a');
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"page", text}, {"retirer", text}}) {
        const Outcome outcome = RunProgram(arguments, "", littleMemory);
        EXPECT_EQ(outcome.status, 6) << arguments[0] << ": " << outcome.err.substr(0, 200);
        EXPECT_NE(outcome.err.find("tintomat: mémoire insuffisante"), std::string::npos)
            << arguments[0];
    }
    const Outcome gradient = RunProgram({"degrade", "-d", "FF0000", "-e", "00FF00"}, "", [&] {
        littleMemory();
        const int file = open(text.c_str(), O_RDONLY);
        dup2(file, 0);
        close(file);
    });
    EXPECT_EQ(gradient.status, 6) << gradient.err.substr(0, 200);
    std::filesystem::remove_all(folder);
    // Here memory is not limited, so the refusal comes from the program's own bound of 256 Mio and
    // has the status of an input problem, 3, not 6. degrade needs its two colors, or it would end
    // with 2 instead.
    for (const char* command : {"degrade", "page", "retirer"}) {
        std::vector<std::string> arguments{command};
        if (std::string(command) == "degrade") {
            arguments = {"degrade", "-d", "FF0000", "-e", "00FF00"};
        }
        const Outcome outcome = RunProgram(arguments, "", [] {
            const int zero = open("/dev/zero", O_RDONLY);
            dup2(zero, 0);
            close(zero);
        });
        EXPECT_EQ(outcome.status, 3) << command;
        EXPECT_NE(outcome.err.find("le texte dépasse 256 Mio"), std::string::npos)
            << command << ": " << outcome.err;
    }
}

// Presets and color names, listed and taken by name.
TEST(CommandLine, PresetsAndColorNamesByName)
{
    // Points the configuration at a folder that does not exist, so presets saved by whoever runs
    // the tests cannot change the lists.
    const auto xdg = [] { setenv("XDG_CONFIG_HOME", "/nonexistent/tintomat-test", 1); };
    // FEU finds the preset Feu, case aside. Its three stops are at 0, 50 and 100 and the letters
    // at 0, one third and two thirds: b is two thirds of the way from FF2000 to FF8000, FF6000; c
    // is one third of the way from there on to FFE040, FFA015.
    EXPECT_EQ(RunProgram({"degrade", "-n", "--prereglage", "FEU", "abc"}, "", xdg).out,
              "|cFFFF2000a|r|cFFFF6000b|r|cFFFFA015c|r");
    const Outcome presets = RunProgram({"prereglages"}, "", xdg);
    EXPECT_EQ(presets.out.substr(0, presets.out.find('\n')), "Feu\tFF2000\tFF8000\tFFE040");
    const Outcome names = RunProgram({"couleurs"});
    EXPECT_EQ(names.out.substr(0, 13), "Rouge\tFF0303\n");
    EXPECT_NE(names.out.find("\ngold\tFFD700\n"), std::string::npos);
    EXPECT_NE(names.out.find("\nlight blue\t7EBFF1\n"), std::string::npos);
    const struct
    {
        std::vector<std::string> arguments;
        const char* err;
    } refused[] = {
        {{"degrade", "--prereglage", "glaçon", "x"}, "préréglage inconnu : « glaçon »"},
        {{"degrade", "--prereglage", "Feu", "-a", "FF0000", "x"}, "ne va pas avec"},
        {{"couleurs", "x"}, "ne prend aucun argument"},
        {{"prereglages", "x"}, "ne prend aucun argument"},
    };
    for (const auto& c : refused) {
        const Outcome outcome = RunProgram(c.arguments, "", xdg);
        EXPECT_EQ(outcome.status, 2) << c.err;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err;
    }
}

// A budget that leaves a single color says so, and the gradient is still written.
TEST(CommandLine, ABudgetThatLeavesOneColorSaysSo)
{
    // One code over the six letters takes 10 + 6 + 2 = 18 bytes. Two codes sharing a single |r
    // take 28, over 20 but within 30, which is why the second run has nothing to say. The single
    // letter of the last run has one color whatever the budget, so no message is due.
    const Outcome one =
        RunProgram({"degrade", "-n", "-d", "FF0000", "-e", "00FF00", "--budget", "20", "abcdef"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "|cFFFF0000abcdef|r");
    EXPECT_EQ(one.err, "tintomat: le budget de 20 octets ne laisse qu'une couleur\n");
    const Outcome two =
        RunProgram({"degrade", "-n", "-d", "FF0000", "-e", "00FF00", "--budget", "30", "abcdef"});
    EXPECT_EQ(two.err, "");
    EXPECT_EQ(RunProgram({"degrade", "-d", "FF0000", "-e", "00FF00", "--budget", "20", "a"}).err,
              "");
}

// A gradient taken back from its codes: its stops as options to reuse, or made again with
// other options over its letters or another text; what has no gradient is told.
TEST(CommandLine, AGradientIsTakenBackFromItsCodes)
{
    // Twenty-one letters with the end reached stand 5 percent apart, so the sixth falls exactly on
    // the stop at 25 and the stops can be found again at their places.
    const Outcome made = RunProgram({"degrade", "-n", "-a", "FF0000", "-a", "00FF00@25", "-a",
                                     "0000FF", "--atteindre-fin", "Lame de givre éternel"});
    ASSERT_EQ(made.status, 0);
    const Outcome stops = RunProgram({"degrade", "--reprendre", "-"}, made.out);
    EXPECT_EQ(stops.status, 0);
    EXPECT_EQ(stops.out, "--arret FF0000@0\n--arret 00FF00@25\n--arret 0000FF@100\n"
                         "--atteindre-fin\n");
    EXPECT_TRUE(stops.err.starts_with("tintomat: 21 codes, 3 arrêts ; plus grand écart : 0,00"))
        << stops.err;
    EXPECT_NE(stops.err.find("; à l'octet près"), std::string::npos) << stops.err;
    // Colors no gradient of sixteen stops makes again byte for byte are not said to be.
    std::string blinking;
    // Black and white alternate over twenty letters, so a turn is needed at each letter, more than
    // sixteen stops allow.
    for (int i = 0; i < 10; ++i) {
        blinking += "|cFF000000a|r|cFFFFFFFFb|r";
    }
    const Outcome picked = RunProgram({"degrade", "--reprendre", "-"}, blinking);
    EXPECT_EQ(picked.status, 0);
    EXPECT_EQ(picked.err.find("octet"), std::string::npos) << picked.err;
    // Made again from those lines: the same bytes.
    std::vector<std::string> again{"degrade", "-n"};
    // Turns the printed lines back into arguments: an option and its value, parted at the first
    // blank, or the option alone, as --atteindre-fin. The loop counts on a line end after the last
    // line too, as the expected text above has it.
    for (std::size_t at = 0; at < stops.out.size();) {
        const std::size_t end = stops.out.find('\n', at);
        const std::string line = stops.out.substr(at, end - at);
        const std::size_t blank = line.find(' ');
        again.push_back(line.substr(0, blank));
        if (blank != std::string::npos) {
            again.push_back(line.substr(blank + 1));
        }
        at = end + 1;
    }
    again.push_back("Lame de givre éternel");
    EXPECT_EQ(RunProgram(again).out, made.out);
    // With other options, the gradient made again over its letters, or over another text.
    const Outcome forum = RunProgram({"degrade", "-n", "-f", "--reprendre", "-"}, made.out);
    EXPECT_TRUE(forum.out.starts_with("[Color=#FF0000]L[/color]")) << forum.out;
    const Outcome other = RunProgram({"degrade", "-n", "--reprendre", "-", "ab"}, made.out);
    EXPECT_EQ(other.out, "|cFFFF0000a|r|cFF0000FFb|r");
    const Outcome none = RunProgram({"degrade", "--reprendre", "-"}, "sans code");
    // A text without a gradient is no misuse: status 1, against 2 for adding a stop of one's own
    // to a gradient taken back.
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("aucun dégradé à reprendre"), std::string::npos);
    EXPECT_EQ(RunProgram({"degrade", "--reprendre", "-", "-a", "FF0000"}, made.out).status, 2);
}

// Letters no code colors, before and after a gradient, are none of its own: its stops are read
// from the coded letters alone, and made again over them the text comes back byte for byte.
TEST(CommandLine, WhatStandsAroundAGradientTakenBackIsKept)
{
    const Outcome made = RunProgram({"degrade", "-n", "-a", "FF0000", "-a", "00FF00@25", "-a",
                                     "0000FF", "--atteindre-fin", "Lame de givre éternel"});
    ASSERT_EQ(made.status, 0);
    // Seven characters before and six after carry no code. If they counted, the 21 coded letters
    // would fill only part of the way and the stops would come out at other places.
    const std::string prefixed = "恶魔之门 - " + made.out + " (fin)";
    const Outcome stops = RunProgram({"degrade", "--reprendre", "-"}, prefixed);
    EXPECT_EQ(stops.out, "--arret FF0000@0\n--arret 00FF00@25\n--arret 0000FF@100\n"
                         "--atteindre-fin\n");
    EXPECT_TRUE(stops.err.starts_with("tintomat: 21 codes, 3 arrêts ; plus grand écart : 0,00"))
        << stops.err;
    const Outcome again =
        RunProgram({"degrade", "-n", "--lettres", "1", "--reprendre", "-"}, prefixed);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, prefixed);
}

// --corriger makes the certain fixes in the files, tells each, and keeps all else byte for byte.
TEST(CommandLine, CheckFixesTheCertainTyposInFiles)
{
    char folder[] = "/tmp/tintomat-cli-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string text = std::string(folder) + "/texte.txt";
    // Three slips with a certain fix: |n in front of six hex digits, a color code without its bar,
    // and a doubled bar before an r. The places told count characters of the text as it was: two
    // accented letters before |n still leave it at column 8, and the bar added at column 4 does
    // not move the third fix from 21 to 22.
    std::ofstream(text, std::ios::binary) << "Dégâts |nffcc00Or|r\net cFF00FF00vert|r a||r\n";
    ASSERT_EQ(chmod(text.c_str(), 0640), 0);
    const Outcome fixed = RunProgram({"verifier", "--corriger", text});
    EXPECT_EQ(fixed.status, 0) << fixed.err;
    EXPECT_EQ(FileText(text), "Dégâts |cffffcc00Or|r\net |cFF00FF00vert|r a|r\n");
    EXPECT_EQ(fixed.out.rfind(text + ":1:8: corrigé: « |n » devenu « |cff » (", 0), 0U)
        << fixed.out;
    EXPECT_NE(fixed.out.find(text + ":2:4: corrigé: « | » ajouté ("), std::string::npos);
    EXPECT_NE(fixed.out.find(text + ":2:21: corrigé: « | » retiré ("), std::string::npos);
    struct stat status
    {
    };
    ASSERT_EQ(stat(text.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    // Nothing certain to fix: the file is not even written again; the problems still listed.
    const Outcome again = RunProgram({"verifier", "--corriger", text});
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(RunProgram({"verifier", "--corriger"}, "a").status, 2);
    std::filesystem::remove_all(folder);
}

// A made-up map folder with its string table, CR LF line ends as the World Editor writes them.
struct MapFolder
{
    // The folder lives as long as the object, so it goes away also when a failed ASSERT leaves the
    // test early.
    MapFolder()
    {
        char pattern[] = "/tmp/tintomat-carte-XXXXXX";
        folder = mkdtemp(pattern);
        table = folder + "/war3map.wts";
        std::ofstream(table, std::ios::binary) << kTable;
    }
    ~MapFolder() { std::filesystem::remove_all(folder); }

    static constexpr const char* kTable =
        "\xEF\xBB\xBFSTRING 1\r\n"
        "// Units: H042 (Changling), Ubertip (Tooltip - Extended)\r\n"
        "{\r\nOuvre |cffff0000rouge\r\net |xfin\r\n}\r\n\r\n"
        "STRING 2\r\n{\r\nUn texte de déclencheur\r\n}\r\n"
        "STRING 3\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nBoule de "
        "|cffffcc00f|reu\r\n}\r\n"
        "STRING 4\r\n// Abilities: A0B3 (Boule), Hotkey (Hotkey)\r\n{\r\nB\r\n}\r\n";
    std::string folder;
    std::string table;
};

// A map's strings are checked each by its own kind, each problem at its place in the table's
// file with the string's number and field.
TEST(CommandLine, CheckReadsAMapsStringTable)
{
    const MapFolder map;
    const Outcome folder = RunProgram({"verifier", map.folder});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, map.table +
                              ":5:4: erreur: « |x » : une barre qui n'ouvre aucun code, le jeu "
                              "l'affiche telle quelle (« |r » ou « || » voulu ?) [chaîne 1, H042 "
                              "Ubertip]\n" +
                              map.table +
                              ":15:1: avertissement: la lettre mise en valeur, f, n'est pas le "
                              "raccourci, B [chaîne 3, A0B3 Tip]\n");
    // The file itself, by its content whatever its name; --champ for the strings of no field.
    const std::string renamed = map.folder + "/table.txt";
    std::filesystem::copy_file(map.table, renamed);
    const Outcome file = RunProgram({"verifier", "--niveau", "remarque", renamed});
    EXPECT_NE(file.out.find(renamed + ":4:7: remarque: couleur jamais fermée"), std::string::npos)
        << file.out;
    const Outcome language = RunProgram({"verifier", "--langue", "frFR", map.folder});
    EXPECT_EQ(language.status, 3);
    EXPECT_NE(language.err.find("pas de table pour la langue « frFR »"), std::string::npos);
    const Outcome archive = RunProgram({"verifier", map.folder + "/carte.w3x"});
    EXPECT_EQ(archive.status, 3);
    std::ofstream(map.folder + "/carte.w3x") << "HM3W";
    EXPECT_NE(RunProgram({"verifier", map.folder + "/carte.w3x"})
                  .err.find("pas une archive de carte lisible"),
              std::string::npos);
}

TEST(CommandLine, StringsAreListedWrittenAndReplacedByteForByte)
{
    const MapFolder map;
    const Outcome listed = RunProgram({"chaines", map.folder});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // The size counts the body's bytes with codes and line end: 31 for string 1, and 24 for the 23
    // characters of string 2, whose é takes two. The text column is for reading: valid codes are
    // gone, the line break is a blank, and the unknown |x stays in sight.
    EXPECT_EQ(listed.out, "numero\tou\tobjet\tchamp\tniveau\tgenre\toctets\terreurs\tavertissements\ttexte\n"
                          "1\ttable\tH042\tUbertip\t\tinfobulle\t31\t1\t0\tOuvre rouge et |xfin\n"
                          "2\ttable\t\t\t\tfragment\t24\t0\t0\tUn texte de déclencheur\n"
                          "3\ttable\tA0B3\tTip\t\ttitre-infobulle\t24\t0\t1\tBoule de feu\n"
                          "4\ttable\tA0B3\tHotkey\t\ttouche\t1\t0\t0\tB\n");
    const Outcome problems = RunProgram({"chaines", "--json", "--problemes", map.folder});
    EXPECT_EQ(std::count(problems.out.begin(), problems.out.end(), '\n'), 4) << problems.out;
    EXPECT_NE(problems.out.find("\"texte\":\"Ouvre |cffff0000rouge\\u000d\\u000aet |xfin\""),
              std::string::npos)
        << problems.out;
    // The bare body, with no line end added, so it can be changed and handed back to --remplacer
    // without growing.
    EXPECT_EQ(RunProgram({"chaines", "--texte", "1", map.folder}).out,
              "Ouvre |cffff0000rouge\r\net |xfin");
    EXPECT_EQ(RunProgram({"chaines", "--texte", "9", map.folder}).status, 2);

    // Replaced: only that body differs, the permissions kept.
    ASSERT_EQ(chmod(map.table.c_str(), 0640), 0);
    // The new text comes with LF and a final line end; the table gets CR LF between the lines, as
    // it has elsewhere, and the final one is dropped, since the closing brace's line already
    // follows.
    const Outcome replaced =
        RunProgram({"chaines", "--remplacer", "2", map.folder, "-"}, "Nouveau\nsur deux lignes\n");
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    std::string expected = MapFolder::kTable;
    const std::string before = "Un texte de déclencheur";
    expected.replace(expected.find(before), before.size(), "Nouveau\r\nsur deux lignes");
    EXPECT_EQ(FileText(map.table), expected);
    struct stat status
    {
    };
    ASSERT_EQ(stat(map.table.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);

    // Refused, or failed on the way: the table as it was, nothing beside it.
    const Outcome refused = RunProgram({"chaines", "--remplacer", "2", map.folder}, "a\n} b\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("la chaîne 2 ne peut pas avoir de ligne qui commence par « } »"),
              std::string::npos);
    const Outcome failed = RunProgram({"chaines", "--remplacer", "3", map.folder}, "x", [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(failed.status, 4);
    EXPECT_EQ(FileText(map.table), expected);
    // The new text's file cannot be read: told, and nothing written.
    const std::string absent = map.folder + "/absent.txt";
    const Outcome unread = RunProgram({"chaines", "--remplacer", "2", map.folder, absent});
    EXPECT_EQ(unread.status, 3);
    EXPECT_NE(unread.err.find(absent), std::string::npos) << unread.err;
    EXPECT_EQ(FileText(map.table), expected);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(map.folder)) {
        ++files;
    }
    EXPECT_EQ(files, 1U);
}

// A map folder with a French table beside its own.
struct TranslatedMap : MapFolder
{
    TranslatedMap()
    {
        const std::string locale = folder + "/_Locales/frFR.w3mod";
        std::filesystem::create_directories(locale);
        french = locale + "/war3map.wts";
        std::ofstream(french, std::ios::binary) << kFrench;
    }
    // Strings 1, 3 and 4 repeat the source's words and string 2 is absent, so one table gives both
    // an untranslated and a missing string.
    static constexpr const char* kFrench =
        "STRING 1\r\n"
        "// Units: H042 (Changling), Ubertip (Tooltip - Extended)\r\n"
        "{\r\nOuvre |cffff0000rouge\r\net |xfin\r\n}\r\n\r\n"
        "STRING 3\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nBoule de "
        "|cffffcc00f|reu\r\n}\r\n"
        "STRING 4\r\n// Abilities: A0B3 (Boule), Hotkey (Hotkey)\r\n{\r\nB\r\n}\r\n";
    std::string french;
};

// comparer writes as verifier writes, at the places of the translation's file.
TEST(CommandLine, ATranslationIsComparedWithItsSource)
{
    const TranslatedMap map;
    const Outcome compared = RunProgram({"comparer", map.folder, "--langue", "frFR"});
    EXPECT_EQ(compared.status, 1) << compared.err;
    EXPECT_NE(compared.out.find(map.french +
                                ":1:1: erreur: la chaîne 2 de la source manque à la traduction"),
              std::string::npos)
        << compared.out;
    EXPECT_NE(compared.out.find(map.french + ":4:1: avertissement: pas traduite"),
              std::string::npos)
        << compared.out;
    // Two files, the same; JSON; what cannot be read.
    const Outcome files = RunProgram({"comparer", map.table, map.french});
    EXPECT_EQ(files.out, compared.out);
    const Outcome json = RunProgram({"comparer", "--json", map.table, map.french});
    EXPECT_NE(json.out.find("\"niveau\":\"erreur\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"chaine\":2"), std::string::npos);
    EXPECT_EQ(RunProgram({"comparer", map.folder}).status, 2);
    // Only a warning (not translated): --strict makes it count, in JSON too, when it is listed.
    const std::string same = map.folder + "/meme.wts";
    // A file compared with itself misses nothing and translates nothing, which leaves the warning
    // alone. --niveau erreur takes the warning off the list, and --strict then has nothing to
    // count.
    std::ofstream(same, std::ios::binary) << "STRING 1\r\n{\r\nFire ball\r\n}\r\n";
    EXPECT_EQ(RunProgram({"comparer", "--json", same, same}).status, 0);
    EXPECT_EQ(RunProgram({"comparer", "--json", "--strict", same, same}).status, 1);
    EXPECT_EQ(
        RunProgram({"comparer", "--json", "--strict", "--niveau", "erreur", same, same}).status, 0);
    EXPECT_EQ(RunProgram({"comparer", map.table, map.folder + "/absent.wts"}).status, 3);
}

// Strings handed to translators as PO and their translations taken back: the locale's table
// holds them, byte for byte elsewhere; a source changed since marks its translation to be
// looked at again; what would break is refused.
TEST(CommandLine, TranslationsGoOutAndComeBackAsPo)
{
    const TranslatedMap map;
    const std::string po = map.folder + "/fr.po";
    const Outcome exported =
        RunProgram({"chaines", map.folder, "--langue", "frFR", "--exporter-po", po});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // The French table's strings 1 and 3 are still the source's words: no translation yet.
    EXPECT_EQ(exported.out, po + " : 4 chaînes, 1 traduite, 0 à revoir\n");
    std::string file = FileText(po);
    EXPECT_NE(file.find("#. Units: H042 (Changling), Ubertip (Tooltip - Extended)\n"
                        "msgctxt \"STRING 1 (H042 Ubertip)\"\n"),
              std::string::npos)
        << file;
    // A translator fills in string 2, wraps a line as their tools do, fixes the Tip, breaks
    // the hotkey; plural forms are no string's.
    const auto replace = [&file](const std::string& from, const std::string& to) {
        const std::size_t at = file.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        file.replace(at, from.size(), to);
    };
    // An empty first string followed by quoted lines is PO's way of wrapping: the pieces are
    // joined as they stand, so the blank belongs inside the quotes.
    replace("msgid \"Un texte de déclencheur\"\nmsgstr \"\"",
            "msgid \"Un texte de déclencheur\"\nmsgstr \"\"\n\"Un texte \"\n\"traduit\"");
    replace("msgid \"Boule de |cffffcc00f|reu\"\nmsgstr \"\"",
            "msgid \"Boule de |cffffcc00f|reu\"\nmsgstr \"Boule de |cffffcc00F|reu\"");
    replace("msgid \"B\"\nmsgstr \"B\"", "msgid \"B\"\nmsgstr \"|cff\"");
    file += "\nmsgid \"un\"\nmsgid_plural \"des\"\nmsgstr[0] \"un\"\nmsgstr[1] \"des\"\n";
    std::ofstream(po, std::ios::binary) << file;
    const Outcome imported =
        RunProgram({"chaines", map.folder, "--langue", "frFR", "--importer-po", po});
    EXPECT_EQ(imported.status, 1) << imported.err;
    EXPECT_NE(imported.out.find("chaîne 3 : écrite\n"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("chaîne 4 : refusée : ses codes cassent"), std::string::npos);
    EXPECT_NE(imported.out.find("chaîne 2 : refusée : la table de la traduction n'a pas cette "
                                "chaîne"),
              std::string::npos);
    EXPECT_NE(imported.out.find("remarque : une forme au pluriel"), std::string::npos);
    EXPECT_TRUE(imported.out.ends_with("\n1 écrite, 2 refusées, 1 laissée\n")) << imported.out;
    std::string expected = TranslatedMap::kFrench;
    // Fifteen bytes: ten of code, the letter, |r and eu. Only the case of the letter differs, so
    // the comparison also shows that the refused strings left the table alone.
    expected.replace(expected.find("|cffffcc00f|reu"), 15, "|cffffcc00F|reu");
    EXPECT_EQ(FileText(map.french), expected);

    // The source changes: exported again over the old file, that translation is to be revised.
    std::string source = FileText(map.table);
    source.replace(source.find("Boule de |cffffcc00f|reu"), 24, "Grosse boule de |cffffcc00f|reu");
    std::ofstream(map.table, std::ios::binary) << source;
    const Outcome again =
        RunProgram({"chaines", map.folder, "--langue", "frFR", "--exporter-po", po});
    // The translator's string 2 and the hotkey refused at import are kept, and so is the
    // plural entry, as translators' tools keep what no string takes.
    // String 1 is still the source's words.
    EXPECT_EQ(again.out, po + " : 4 chaînes, 3 traduites, 2 à revoir, 1 traduction d'une chaîne "
                              "qui n'est plus gardée (#~)\n")
        << again.err;
    file = FileText(po);
    // The old translation is kept, marked fuzzy, with the source's former words in the #| line, so
    // a translator can see what changed.
    EXPECT_NE(
        file.find(
            "#, fuzzy\n#| msgid \"Boule de |cffffcc00f|reu\"\nmsgctxt \"STRING 3 (A0B3 Tip)\""),
        std::string::npos)
        << file;
    const Outcome kept =
        RunProgram({"chaines", map.folder, "--langue", "frFR", "--importer-po", po});
    EXPECT_NE(kept.out.find("chaîne 3 : à revoir (la source a changé) : laissée"),
              std::string::npos)
        << kept.out;
    // Not a PO file.
    std::ofstream(po, std::ios::binary) << "ceci n'est pas\n\"un fichier PO";
    const Outcome broken = RunProgram({"chaines", map.folder, "--importer-po", po});
    EXPECT_EQ(broken.status, 3);
    EXPECT_NE(broken.err.find("ce n'est pas un fichier PO lisible"), std::string::npos)
        << broken.err;
}

} // namespace
} // namespace tintomat

namespace tintomat {
namespace {

// A map folder whose object data, script and info say where its strings are shown: the kinds
// come from them even where the comments say otherwise or nothing, a doodad's name is the
// editor's alone, an unused and a missing string are told, an object file that does not read is
// refused with its place.
TEST(CommandLine, CheckTakesEachStringsFieldFromTheMapsData)
{
    const MapFolder map;
    // The comment on string 1 names a unit's name while the ability data below uses it as a tip;
    // string 4 has no comment at all. The report and the list must follow the data.
    std::ofstream(map.table, std::ios::binary)
        << "STRING 1\r\n// Units: H042 (X), Name (Name)\r\n{\r\nBoule |cffffcc00f|reu\r\n}\r\n"
           "STRING 2\r\n{\r\nUn message |cffff0000rouge\r\n}\r\n"
           "STRING 3\r\n{\r\nInutile\r\n}\r\n"
           "STRING 4\r\n{\r\nB\r\n}\r\n"
           "STRING 5\r\n// Doodads: D000 (Arbre), Name (Name)\r\n{\r\nArbre |cffff0000rouge\r\n}"
           "\r\n";
    testing::MapFileWriter abilities;
    // The format has no names, so the order carries the meaning: the second number counts changed
    // game objects, none here, then comes one object A000 made from AHbz with three fields. The
    // tip is given for level 1, which the report repeats; the other two have 0 and no level is
    // told. The last field points at string 9, which the table does not have.
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    abilities.Id("atp1").Int(3).Int(1).Int(0).Text("TRIGSTR_001").Int(0);
    abilities.Id("ahky").Int(3).Int(0).Int(0).Text("TRIGSTR_004").Int(0);
    abilities.Id("anam").Int(3).Int(0).Int(0).Text("TRIGSTR_009").Int(0);
    std::ofstream(map.folder + "/war3map.w3a", std::ios::binary) << abilities.Bytes();
    testing::MapFileWriter doodads;
    doodads.Int(2).Int(0).Int(1).Id("YTlb").Id("D000").Int(1);
    doodads.Id("dnam").Int(3).Int(0).Int(0).Text("TRIGSTR_005").Int(0);
    std::ofstream(map.folder + "/war3map.w3d", std::ios::binary) << doodads.Bytes();
    std::ofstream(map.folder + "/war3map.j", std::ios::binary)
        << "function main takes nothing returns nothing\n"
           "    call DisplayTextToForce(GetPlayersAll(), \"TRIGSTR_002\")\n"
           "endfunction\n";

    const Outcome checked = RunProgram({"verifier", "--niveau", "remarque", map.folder});
    EXPECT_EQ(checked.status, 1) << checked.err;
    // String 5 also leaves its color open, yet has no line: its name shows in the editor alone.
    // The missing string 9 has no place in the table, so its line gives the path without a
    // position and names the object that asks for it.
    EXPECT_EQ(checked.out,
              map.table +
                  ":4:1: avertissement: la lettre mise en valeur, f, n'est pas le raccourci, B "
                  "[chaîne 1, A000 Tip, niveau 1]\n" +
                  map.table +
                  ":8:12: remarque: couleur jamais fermée par « |r » : elle s'étend jusqu'à la "
                  "fin du texte [chaîne 2, war3map.j:2:46 DisplayTextToForce]\n" +
                  map.table +
                  ": erreur: war3map.w3a : A000, Name : la table n'a pas de chaîne 9 ; le jeu "
                  "affiche « TRIGSTR_009 »\n" +
                  map.table +
                  ":10:1: remarque: chaîne 3 inutilisée : aucune donnée de la carte n'y renvoie\n");

    const Outcome listed = RunProgram({"chaines", map.folder});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "numero\tou\tobjet\tchamp\tniveau\tgenre\toctets\terreurs\tavertissements\ttexte\n"
                          "1\tobjet\tA000\tTip\t1\ttitre-infobulle\t21\t0\t1\tBoule feu\n"
                          "2\tscript\twar3map.j:2:46\tDisplayTextToForce\t\tmessage\t26\t0\t0\tUn message "
                          "rouge\n"
                          "3\ttable\t\t\t\tfragment\t7\t0\t0\tInutile\n"
                          "4\tobjet\tA000\tHotkey\t\ttouche\t1\t0\t0\tB\n"
                          "5\tobjet\tD000\tName\t\tnom\t21\t0\t0\tArbre rouge\n");

    // Eight bytes in all: the count at byte 4 announces 5 objects and the file ends there. The
    // count is held against the bytes left, and both commands refuse the map instead of going on
    // without the file.
    std::ofstream(map.folder + "/war3map.w3u", std::ios::binary)
        << testing::MapFileWriter().Int(2).Int(5).Bytes();
    const Outcome refused = RunProgram({"verifier", map.folder});
    EXPECT_EQ(refused.status, 3);
    EXPECT_NE(refused.err.find(map.folder +
                               "/war3map.w3u : octet 4 : le nombre d'objets du jeu modifiés "
                               "annonce 5 ; 0 octet reste, de quoi en tenir au plus 0"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(RunProgram({"chaines", map.folder}).err.find("/war3map.w3u : octet 4 : "),
              std::string::npos);
}

} // namespace
} // namespace tintomat
