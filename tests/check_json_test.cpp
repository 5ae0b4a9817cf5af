// Every check as scripts read it: verifier, comparer and chaines in JSON, against the shape the
// manual page documents; a map folder's languages checked with it. Each test writes its own
// texts, tables and folders.
#include "map_file_writer.h"
#include "support/program_run.h"

#include "json/json_value.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace tintomat {
namespace {

using test::Outcome;

Outcome RunProgram(const std::vector<std::string>& arguments)
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments, {}, {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Folder
{
    Folder()
    {
        char pattern[] = "/tmp/tintomat-json-XXXXXX";
        path = mkdtemp(pattern);
        table = path + "/war3map.wts";
        french = path + "/_Locales/frFR.w3mod/war3map.wts";
        std::filesystem::create_directories(path + "/_Locales/frFR.w3mod");
        WriteFile(table, "STRING 1\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nFire "
                         "||cball\r\n}\r\nSTRING 2\r\n{\r\nDeals <A0B3,DataA1> "
                         "damage\r\n}\r\nSTRING 3\r\n{\r\nLeft alone\r\n}\r\n");
        // String 1 still the source's, string 2 loses what the game fills in, string 3 missing.
        WriteFile(french, "STRING 1\r\n// Abilities: A0B3 (Boule), Tip (Tooltip)\r\n{\r\nFire "
                          "||cball\r\n}\r\nSTRING 2\r\n{\r\nInflige des dégâts\r\n}\r\n");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
    std::string table;
    std::string french;
};

// The documented shape of one problem: these members, in this order, of these types.
void ExpectProblemShape(const JsonValue& problem)
{
    const std::vector<std::pair<std::string, std::vector<JsonValue::Type>>> shape = {
        {"fichier", {JsonValue::Type::String}},
        {"ligne", {JsonValue::Type::Number}},
        {"colonne", {JsonValue::Type::Number}},
        {"niveau", {JsonValue::Type::String}},
        {"message", {JsonValue::Type::String}},
        {"chaine", {JsonValue::Type::Number, JsonValue::Type::Null}},
        {"objet", {JsonValue::Type::String}},
        {"champ", {JsonValue::Type::String}},
        {"langue", {JsonValue::Type::String, JsonValue::Type::Null}},
    };
    ASSERT_EQ(problem.type, JsonValue::Type::Object);
    ASSERT_EQ(problem.members.size(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(problem.members[i].first, shape[i].first);
        const std::vector<JsonValue::Type>& types = shape[i].second;
        EXPECT_NE(std::find(types.begin(), types.end(), problem.members[i].second.type),
                  types.end())
            << shape[i].first;
    }
    const std::string level = problem.Member("niveau")->string;
    EXPECT_TRUE(level == "erreur" || level == "avertissement" || level == "remarque") << level;
}

JsonValue ParsedArray(const std::string& out)
{
    const std::optional<JsonValue> parsed = ParseJson(out);
    EXPECT_TRUE(parsed) << out;
    if (!parsed || parsed->type != JsonValue::Type::Array) {
        ADD_FAILURE() << "no array: " << out;
        return {};
    }
    for (const JsonValue& problem : parsed->items) {
        ExpectProblemShape(problem);
    }
    return *parsed;
}

const JsonValue* Find(const JsonValue& problems, const std::string& file, const std::string& start)
{
    for (const JsonValue& problem : problems.items) {
        if (problem.Member("fichier")->string == file &&
            problem.Member("message")->string.starts_with(start)) {
            return &problem;
        }
    }
    return nullptr;
}

} // namespace

// A text, a folder and its language in one run: one array, each problem with its place, its
// string and its language; the exit status as without --json.
TEST(CheckJson, VerifierWritesEveryProblemInTheDocumentedShape)
{
    const Folder map;
    const std::string text = map.path + "/infobulle.txt";
    WriteFile(text, "Un ||cffff0000texte\n");
    const Outcome checked = RunProgram({"verifier", "--json", text, map.path});
    EXPECT_EQ(checked.status, 1) << checked.err;
    EXPECT_EQ(checked.err, "");
    const JsonValue problems = ParsedArray(checked.out);

    const JsonValue* inText = Find(problems, text, "");
    ASSERT_NE(inText, nullptr) << checked.out;
    EXPECT_EQ(inText->Member("ligne")->number, 1);
    EXPECT_EQ(inText->Member("niveau")->string, "erreur");
    EXPECT_EQ(inText->Member("chaine")->type, JsonValue::Type::Null);
    EXPECT_EQ(inText->Member("langue")->type, JsonValue::Type::Null);

    // The map's own table: a bar doubled before a code's letter.
    const JsonValue* own = Find(problems, map.table, "");
    ASSERT_NE(own, nullptr) << checked.out;
    EXPECT_EQ(own->Member("chaine")->number, 1);
    EXPECT_EQ(own->Member("objet")->string, "A0B3");
    EXPECT_EQ(own->Member("champ")->string, "Tip");
    EXPECT_EQ(own->Member("langue")->type, JsonValue::Type::Null);

    // Its French table, by its own rules and against the source.
    const JsonValue* missing = Find(problems, map.french, "la chaîne 3 de la source manque");
    ASSERT_NE(missing, nullptr) << checked.out;
    EXPECT_EQ(missing->Member("niveau")->string, "erreur");
    EXPECT_EQ(missing->Member("langue")->string, "frFR");
    const JsonValue* lost = Find(problems, map.french, "ce que le jeu remplace diffère");
    ASSERT_NE(lost, nullptr) << checked.out;
    EXPECT_EQ(lost->Member("ligne")->number, 8);
    EXPECT_EQ(lost->Member("chaine")->number, 2);
    const JsonValue* same = Find(problems, map.french, "pas traduite");
    ASSERT_NE(same, nullptr) << checked.out;
    EXPECT_EQ(same->Member("niveau")->string, "avertissement");

    // Nothing to say is an empty array.
    WriteFile(text, "Bien\n");
    const Outcome clean = RunProgram({"verifier", "--json", text});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "[\n]\n");
}

// Without JSON, the folder's languages are checked too, each line at its place in the
// language's table.
TEST(CheckJson, VerifierChecksAFoldersLanguages)
{
    const Folder map;
    const Outcome checked = RunProgram({"verifier", map.path});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find(map.french + ":8:1: erreur: ce que le jeu remplace diffère"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find(map.french + ":1:1: erreur: la chaîne 3 de la source manque"),
              std::string::npos)
        << checked.out;
    // One language asked for: that table alone, by its own rules.
    const Outcome french = RunProgram({"verifier", "--langue", "frFR", map.path});
    EXPECT_EQ(french.out.find("manque"), std::string::npos) << french.out;
}

// comparer and chaines speak the same shape: the comparison's problems, and each string's own
// beside its counts.
TEST(CheckJson, CompareAndStringsUseTheSameShape)
{
    const Folder map;
    const Outcome compared = RunProgram({"comparer", "--json", map.path, "--langue", "frFR"});
    EXPECT_EQ(compared.status, 1) << compared.err;
    const JsonValue problems = ParsedArray(compared.out);
    const JsonValue* missing = Find(problems, map.french, "la chaîne 3 de la source manque");
    ASSERT_NE(missing, nullptr) << compared.out;
    // The table compared is the folder's French one, and says so as verifier's does.
    EXPECT_EQ(missing->Member("langue")->string, "frFR");
    // Two tables given, no language: none.
    const Outcome tables = RunProgram({"comparer", "--json", map.table, map.french});
    const JsonValue between = ParsedArray(tables.out);
    ASSERT_NE(Find(between, map.french, "la chaîne 3 de la source manque"), nullptr);
    EXPECT_EQ(Find(between, map.french, "la chaîne 3 de la source manque")->Member("langue")->type,
              JsonValue::Type::Null);

    const Outcome listed = RunProgram({"chaines", "--json", map.path});
    EXPECT_EQ(listed.status, 0) << listed.err;
    const std::optional<JsonValue> strings = ParseJson(listed.out);
    ASSERT_TRUE(strings) << listed.out;
    ASSERT_EQ(strings->items.size(), 3U);
    const JsonValue* first = strings->items[0].Member("problemes");
    ASSERT_NE(first, nullptr) << listed.out;
    ASSERT_EQ(first->items.size(), 1U) << listed.out;
    ExpectProblemShape(first->items[0]);
    EXPECT_EQ(first->items[0].Member("chaine")->number, 1);
    EXPECT_EQ(first->items[0].Member("fichier")->string, map.table);
    EXPECT_EQ(strings->items[0].Member("erreurs")->number, 1);
    EXPECT_TRUE(strings->items[1].Member("problemes")->items.empty());
}

// The manual page's "FORMAT JSON" names the members a problem is written with, in the order
// they are written, and its example reads as one of them: the page and the program agree.
TEST(CheckJson, TheManualPageDocumentsTheShapeWritten)
{
    std::ifstream page(TINTOMAT_MANUAL_SOURCE);
    std::stringstream read;
    read << page.rdbuf();
    const std::string text = read.str();
    const std::size_t begin = text.find("\n# FORMAT JSON\n");
    ASSERT_NE(begin, std::string::npos);
    const std::string section = text.substr(begin, text.find("\n# ", begin + 1) - begin);
    // Each member is described on a line of its own: "\t*ligne*, *colonne* (nombres…) : …".
    std::vector<std::string> documented;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("\t*")) {
            continue;
        }
        const std::string names = line.substr(0, line.find(" ("));
        for (std::size_t at = names.find('*'); at != std::string::npos;
             at = names.find('*', names.find('*', at + 1) + 1)) {
            documented.push_back(names.substr(at + 1, names.find('*', at + 1) - at - 1));
        }
    }
    const Folder map;
    const Outcome checked = RunProgram({"verifier", "--json", map.path});
    const JsonValue problems = ParsedArray(checked.out);
    ASSERT_FALSE(problems.items.empty()) << checked.out;
    std::vector<std::string> written;
    for (const auto& [name, value] : problems.items[0].members) {
        written.push_back(name);
    }
    EXPECT_EQ(documented, written) << section;
    // The example, as a script would read it.
    const std::size_t example = section.find("```\n");
    ASSERT_NE(example, std::string::npos);
    const std::string sample =
        section.substr(example + 4, section.find("```", example + 4) - example - 4);
    const JsonValue parsed = ParsedArray(sample);
    EXPECT_EQ(parsed.items.size(), 1U) << sample;
}

// What a map folder's data says of its strings is in the JSON as in the lines, every problem:
// a use of a string the table lacks, an unused string, and what the game fills in from an
// object the map does not have.
TEST(CheckJson, TheMapsDataSaysTheSameInJsonAsInLines)
{
    const Folder map;
    std::filesystem::remove_all(map.path + "/_Locales");
    WriteFile(map.table, "STRING 1\r\n{\r\nBoule de feu <A999,DataA1>\r\n}\r\n"
                         "STRING 3\r\n{\r\nInutile\r\n}\r\n");
    testing::MapFileWriter abilities;
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(2);
    abilities.Id("atp1").Int(3).Int(1).Int(0).Text("TRIGSTR_001").Int(0);
    abilities.Id("anam").Int(3).Int(0).Int(0).Text("TRIGSTR_009").Int(0);
    WriteFile(map.path + "/war3map.w3a", abilities.Bytes());

    const Outcome lines = RunProgram({"verifier", "--niveau", "remarque", map.path});
    const Outcome json = RunProgram({"verifier", "--niveau", "remarque", "--json", map.path});
    EXPECT_EQ(json.status, lines.status);
    const JsonValue problems = ParsedArray(json.out);
    std::vector<std::string> said;
    for (std::size_t at = 0, end = 0; (end = lines.out.find('\n', at)) != std::string::npos;
         at = end + 1) {
        said.push_back(lines.out.substr(at, end - at));
    }
    ASSERT_EQ(said.size(), 3U) << lines.out;
    ASSERT_EQ(problems.items.size(), said.size()) << lines.out << json.out;
    for (const JsonValue& problem : problems.items) {
        const std::string message = problem.Member("message")->string;
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [&message](const std::string& line) {
                                    return line.find(message) != std::string::npos;
                                }))
            << message << "\n"
            << lines.out;
    }
    EXPECT_NE(Find(problems, map.table, "war3map.w3a : A000, Tip, niveau 1 : « <A999,DataA1> »"),
              nullptr)
        << json.out;
}

} // namespace tintomat
