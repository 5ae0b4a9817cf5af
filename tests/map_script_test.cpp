// A map's script read for its strings: JASS and Lua literals with their languages' escapes,
// placed at line and column, and the kind of text from the native each is passed to.
#include "mapscript/script_strings.h"
#include "mapscript/text_natives.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat {
namespace {

struct Expected
{
    std::string text;
    std::size_t line;
    std::size_t column;
    std::string call;
    std::size_t argument;
    std::optional<TextKind> kind;
};

void ExpectStrings(const std::vector<ScriptString>& found, const std::vector<Expected>& expected)
{
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("literal " + std::to_string(i) + " « " + expected[i].text + " »");
        EXPECT_EQ(found[i].text, expected[i].text);
        EXPECT_EQ(found[i].line, expected[i].line);
        EXPECT_EQ(found[i].column, expected[i].column);
        EXPECT_EQ(found[i].call, expected[i].call);
        EXPECT_EQ(found[i].argument, expected[i].argument);
        EXPECT_EQ(found[i].kind, expected[i].kind);
    }
}

TEST(MapScriptTest, JassLiteralsArePlacedAndKindedByTheNativeCalled)
{
    const std::string script =
        "globals\r\n"
        "    string udg_s = \"Bienvenue\" // \"pas une chaîne\"\r\n"
        "endglobals\r\n"
        "function Trig_Actions takes nothing returns nothing\r\n"
        "    call DisplayTextToForce( GetPlayersAll(), \"TRIGSTR_012\" )\r\n"
        "    call DisplayTimedTextToPlayer(Player(0), 0, 0, 10.00, \"Dit "
        "\\\"bonjour\\\"\\n\\\\fin\")\r\n"
        "    set bj_lastCreatedQuest = CreateQuestBJ(bj_QUESTTYPE_REQ_DISCOVERED, \"TRIGSTR_3\", "
        "\"TRIGSTR_4\", \"ReplaceableTextures\\\\CommandButtons\\\\BTNAmbush.blp\")\r\n"
        "    call UnitAddAbility(u, 'A000') // 'A\"B' rawcodes are no strings\r\n"
        "    call DialogAddButtonBJ( udg_d, \"é\" + I2S(GetRandomInt('a', 2)) + \"« x »\" )\r\n"
        "    call SetTextTagTextBJ(bj_lastCreatedTextTag, \"Deux\r\nlignes\", 10)\r\n"
        "endfunction\r\n"
        "function config takes nothing returns nothing\r\n"
        "    call SetMapName( \"TRIGSTR_001\" )\r\n"
        "\"sans fin";
    ExpectStrings(
        ReadScriptStrings(script, ScriptLanguage::Jass),
        {
            {"Bienvenue", 2, 20, "", 0, std::nullopt},
            {"TRIGSTR_012", 5, 47, "DisplayTextToForce", 1, TextKind::Message},
            {"Dit \"bonjour\"\n\\fin", 6, 59, "DisplayTimedTextToPlayer", 4, TextKind::Message},
            {"TRIGSTR_3", 7, 74, "CreateQuestBJ", 1, TextKind::Tooltip},
            {"TRIGSTR_4", 7, 87, "CreateQuestBJ", 2, TextKind::Quest},
            {"ReplaceableTextures\\CommandButtons\\BTNAmbush.blp", 7, 100, "CreateQuestBJ", 3,
             std::nullopt},
            {"é", 9, 36, "DialogAddButtonBJ", 1, TextKind::Tooltip},
            {"« x »", 9, 70, "DialogAddButtonBJ", 1, TextKind::Tooltip},
            // A JASS literal may hold a line end; the line after it is counted.
            {"Deux\r\nlignes", 10, 50, "SetTextTagTextBJ", 1, TextKind::Message},
            {"TRIGSTR_001", 14, 22, "SetMapName", 0, TextKind::Name},
            // The file ends inside a literal: it is taken up to the end.
            {"sans fin", 15, 1, "", 0, std::nullopt},
        });
}

TEST(MapScriptTest, JassCallsDoNotRunPastTheirLine)
{
    // The line's unclosed call ends with it: the next line's literal is passed to nothing.
    const std::string script = "call DisplayTextToForce(GetPlayersAll(), s\n"
                               "set s = \"TRIGSTR_9\"\n"
                               "call SetMapName(\"TRIGSTR_1\")";
    ExpectStrings(ReadScriptStrings(script, ScriptLanguage::Jass),
                  {{"TRIGSTR_9", 2, 9, "", 0, std::nullopt},
                   {"TRIGSTR_1", 3, 17, "SetMapName", 0, TextKind::Name}});
}

TEST(MapScriptTest, LuaLiteralsInEveryFormAndEscape)
{
    const std::string script = "-- \"commentaire\"\n"
                               "--[==[ \"long\n commentaire\" ]==]\n"
                               "DisplayTextToForce(GetPlayersAll(), 'TRIGSTR_012')\n"
                               "local t = [[\n"
                               "ligne 1\n"
                               "ligne \"2\"]]\n"
                               "local u = [=[a]]b]=] .. \"\\x41\\65\\u{E9}\\u{20AC}\\u{1F600}\\z\n"
                               "      suite\\\n"
                               "fin\\'\"\n"
                               "obj:QuestSetDescription(q, \"Quête\", x)\n"
                               "DisplayTimedTextToPlayer(Player(0), 0, 0, 5,\n"
                               "  \"plusieurs lignes\")\n"
                               "local bad = \"non fermée\n"
                               "SetMapName(\"TRIGSTR_2\")\n";
    ExpectStrings(ReadScriptStrings(script, ScriptLanguage::Lua),
                  {
                      {"TRIGSTR_012", 4, 37, "DisplayTextToForce", 1, TextKind::Message},
                      {"ligne 1\nligne \"2\"", 5, 11, "", 0, std::nullopt},
                      {"a]]b", 8, 11, "", 0, std::nullopt},
                      {"AAé€😀suite\nfin'", 8, 25, "", 0, std::nullopt},
                      {"Quête", 11, 28, "QuestSetDescription", 1, TextKind::Quest},
                      // A Lua call runs over lines.
                      {"plusieurs lignes", 13, 3, "DisplayTimedTextToPlayer", 4, TextKind::Message},
                      {"non fermée", 14, 13, "", 0, std::nullopt},
                      {"TRIGSTR_2", 15, 12, "SetMapName", 0, TextKind::Name},
                  });
}

TEST(MapScriptTest, EveryTextNativeNamesOneArgumentOnce)
{
    std::set<std::pair<std::string_view, std::size_t>> seen;
    for (const TextNative& native : TextNatives()) {
        EXPECT_TRUE(seen.insert({native.name, native.argument}).second) << native.name;
        EXPECT_EQ(KindOfArgument(native.name, native.argument), native.kind);
    }
    EXPECT_EQ(KindOfArgument("DisplayTextToForce", 0), std::nullopt);
    EXPECT_EQ(KindOfArgument("displaytexttoforce", 1), std::nullopt);
}

// Sized so that quadratic work takes minutes where linear work takes milliseconds: a line of
// 200 000 literals (columns counted afresh for each would be quadratic), and as many calls left
// open. Run in a child with a hard limit, so that the limit fires where the work runs.
TEST(MapScriptTest, HugeScriptsReadInLinearTime)
{
    std::string oneLine;
    for (int i = 0; i < 200000; ++i) {
        oneLine += "f(\"é\", ";
    }
    for (const ScriptLanguage language : {ScriptLanguage::Jass, ScriptLanguage::Lua}) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            alarm(20);
            const auto found = ReadScriptStrings(oneLine, language);
            _exit(found.size() == 200000 && found.back().column == 200000 * 7 - 4 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << "stopped by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

} // namespace
} // namespace tintomat
