// A map's strings handed to translators as PO files and taken back by the built program: a
// translator's work is never lost on export, an entry goes only where it still belongs, and the
// files read are never cut or wrongly decoded. Each test writes its own tables and PO files.
#include "support/program_run.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace tintomat {
namespace {

// The built program, as the tests of this file run it.
using test::Outcome;
using test::ReadAll;

Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& input = {},
                   const std::function<void()>& inChild = {})
{
    return test::RunProgram(TINTOMAT_EXECUTABLE, arguments, input, inChild);
}

[[noreturn]] void ExecProgram(const std::vector<std::string>& arguments)
{
    test::ExecProgram(TINTOMAT_EXECUTABLE, arguments);
}

std::string FileText(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A map folder of its own: its table, its French table, and where PO files go.
struct TranslatedFolder
{
    TranslatedFolder()
    {
        char pattern[] = "/tmp/tintomat-po-XXXXXX";
        folder = mkdtemp(pattern);
        table = folder + "/war3map.wts";
        french = folder + "/_Locales/frFR.w3mod/war3map.wts";
        po = folder + "/fr.po";
        std::filesystem::create_directories(folder + "/_Locales/frFR.w3mod");
        WriteFile(table, kSource);
        WriteFile(french, kFrench);
    }
    ~TranslatedFolder() { std::filesystem::remove_all(folder); }

    Outcome Export(const std::string& to) const
    {
        return RunProgram({"chaines", folder, "--langue", "frFR", "--exporter-po", to});
    }
    Outcome Import(const std::string& from) const
    {
        return RunProgram({"chaines", folder, "--langue", "frFR", "--importer-po", from});
    }

    static constexpr const char* kSource =
        "STRING 1\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\nSheep\r\n}\r\n"
        "STRING 2\r\n{\r\nA trigger's text\r\n}\r\n"
        "STRING 3\r\n// Abilities: A0B3 (Ball), Tip (Tooltip)\r\n{\r\nBall of "
        "|cffffcc00f|rire\r\n}\r\n";
    static constexpr const char* kFrench = "STRING 1\r\n{\r\nMouton\r\n}\r\n"
                                           "STRING 2\r\n{\r\nA trigger's text\r\n}\r\n"
                                           "STRING 3\r\n{\r\nBall of |cffffcc00f|rire\r\n}\r\n";
    std::string folder;
    std::string table;
    std::string french;
    std::string po;
};

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << "\nin\n" << text;
    text.replace(at, from.size(), to);
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// msgfmt's own check, when the system has it: silent on a complete file.
std::string MsgfmtCheck(const std::string& po)
{
    if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) {
        return {};
    }
    const Outcome checked = RunProgram({}, {}, [&po] {
        execlp("msgfmt", "msgfmt", "-c", "-o", "/dev/null", po.c_str(), nullptr);
        _exit(127);
    });
    return checked.err + (checked.status == 0 ? "" : "status " + std::to_string(checked.status));
}

// Export, translate, export again before importing, import, export again: every translation,
// comment and mark of the translator's is still there; one refused at import comes back to be
// looked at again with the reason.
TEST(PoFiles, ExportingAgainKeepsEveryTranslationOfTheTranslators)
{
    const TranslatedFolder map;
    // Strings 2 and 3 of the French table are still the source's words: not translated.
    ASSERT_EQ(map.Export(map.po).out, map.po + " : 3 chaînes, 1 traduite, 0 à revoir\n");
    std::string po = FileText(map.po);
    EXPECT_EQ(MsgfmtCheck(map.po), "");
    EXPECT_TRUE(Holds(po, "\"Language: fr_FR\\n\"")) << po;
    Replace(po, "msgid \"A trigger's text\"\nmsgstr \"\"",
            "msgid \"A trigger's text\"\nmsgstr \"Un texte de déclencheur\"");
    Replace(po, "msgctxt \"STRING 3", "# à revoir avec l'équipe\nmsgctxt \"STRING 3");
    Replace(po, "msgid \"Ball of |cffffcc00f|rire\"\nmsgstr \"\"",
            "msgid \"Ball of |cffffcc00f|rire\"\nmsgstr \"Boule de |cffffcc00f|reu |cff\"");
    po += "\nmsgid \"un\"\nmsgid_plural \"des\"\nmsgstr[0] \"un\"\nmsgstr[1] \"des\"\n";
    WriteFile(map.po, po);

    // Exported over it before any import: nothing of it is lost.
    const Outcome before = map.Export(map.po);
    EXPECT_EQ(before.status, 0) << before.err;
    po = FileText(map.po);
    EXPECT_TRUE(Holds(po, "msgstr \"Un texte de déclencheur\"")) << po;
    EXPECT_TRUE(Holds(po, "# à revoir avec l'équipe\n")) << po;
    EXPECT_TRUE(Holds(po, "#~ msgid \"un\"\n#~ msgid_plural \"des\"\n")) << po;
    // A translation an import refuses: kept, to be looked at again, the reason beside it.
    EXPECT_TRUE(Holds(po, "# refusée à l'import : ses codes cassent : « |c »")) << po;
    EXPECT_TRUE(Holds(po, "#, fuzzy\nmsgctxt \"STRING 3 (A0B3 Tip)\"\nmsgid \"Ball of "
                          "|cffffcc00f|rire\"\nmsgstr \"Boule de |cffffcc00f|reu |cff\""))
        << po;
    EXPECT_EQ(before.out, map.po + " : 3 chaînes, 3 traduites, 1 à revoir, 1 traduction d'une "
                                   "chaîne qui n'est plus gardée (#~)\n");
    EXPECT_EQ(MsgfmtCheck(map.po), "");

    const Outcome imported = map.Import(map.po);
    EXPECT_EQ(imported.status, 0) << imported.out << imported.err;
    EXPECT_TRUE(imported.out.ends_with("chaîne 2 : écrite\n"
                                       "chaîne 3 : à revoir (la source a changé) : laissée\n"
                                       "1 écrite, 0 refusée, 1 laissée\n"))
        << imported.out;
    std::string french = TranslatedFolder::kFrench;
    Replace(french, "{\r\nA trigger's text", "{\r\nUn texte de déclencheur");
    EXPECT_EQ(FileText(map.french), french);

    // The source changes: the translation is kept, marked, the old source beside it.
    std::string source = TranslatedFolder::kSource;
    Replace(source, "{\r\nSheep", "{\r\nA sheep");
    WriteFile(map.table, source);
    const std::string kept = po;
    EXPECT_EQ(map.Export(map.po).out, map.po + " : 3 chaînes, 3 traduites, 2 à revoir, 1 "
                                               "traduction d'une chaîne qui n'est plus gardée "
                                               "(#~)\n");
    po = FileText(map.po);
    EXPECT_TRUE(Holds(po, "#, fuzzy\n#| msgid \"Sheep\"\nmsgctxt \"STRING 1 (H042 Tip)\"\n"
                          "msgid \"A sheep\"\nmsgstr \"Mouton\""))
        << po;
    EXPECT_TRUE(Holds(po, "msgstr \"Un texte de déclencheur\"")) << po;
    EXPECT_TRUE(Holds(po, "# à revoir avec l'équipe\n")) << po;
    EXPECT_TRUE(Holds(po, "#~ msgid \"un\"\n")) << po;
    EXPECT_EQ(MsgfmtCheck(map.po), "");
}

// An entry is written only where its context's number, object and field and its msgid still
// name the map's string; otherwise it is refused, named, and the table left as it was.
TEST(PoFiles, AnEntryThatNoLongerMatchesItsStringIsRefusedAndNamed)
{
    const struct
    {
        const char* name;
        const char* context;
        const char* id;
        const char* said;
    } cases[] = {
        {"the msgid of another string", "STRING 2", "Sheep",
         "chaîne 2 : refusée : son msgid ne correspond pas : c'est le texte de la chaîne 1, pas "
         "celui de la chaîne 2 de la carte"},
        {"another object", "STRING 1 (H043 Tip)", "Sheep",
         "chaîne 1 : refusée : son contexte « STRING 1 (H043 Tip) » ne correspond pas : la "
         "chaîne 1 de la carte est « H042 Tip »"},
        {"another field", "STRING 1 (H042 Ubertip)", "Sheep",
         "chaîne 1 : refusée : son contexte « STRING 1 (H042 Ubertip) » ne correspond pas"},
        {"a field where there is none", "STRING 2 (H042 Tip)", "A trigger's text",
         "la chaîne 2 de la carte est sans objet ni champ"},
        {"a source changed since", "STRING 1 (H042 Tip)", "Shep",
         "chaîne 1 : refusée : la source a changé depuis l'export"},
        {"a string the map lacks", "STRING 9", "Sheep",
         "chaîne 9 : refusée : son contexte « STRING 9 » ne correspond pas : la carte n'a pas "
         "de chaîne 9"},
    };
    for (const auto& c : cases) {
        const TranslatedFolder map;
        WriteFile(map.po, std::string("msgid \"\"\nmsgstr \"Content-Type: text/plain; "
                                      "charset=UTF-8\\n\"\n\nmsgctxt \"") +
                              c.context + "\"\nmsgid \"" + c.id + "\"\nmsgstr \"Traduite\"\n");
        const Outcome imported = map.Import(map.po);
        EXPECT_EQ(imported.status, 1) << c.name << imported.err;
        EXPECT_TRUE(Holds(imported.out, c.said)) << c.name << "\n" << imported.out;
        EXPECT_TRUE(imported.out.ends_with("0 écrite, 1 refusée, 0 laissée\n")) << imported.out;
        EXPECT_EQ(FileText(map.french), TranslatedFolder::kFrench) << c.name;
    }
}

// A PO file's text is read in the character set it declares and written into the map as
// UTF-8; what is not text of that set is refused in French.
TEST(PoFiles, TranslationsAreConvertedFromTheDeclaredCharacterSet)
{
    const TranslatedFolder map;
    const auto poOf = [](const std::string& charset, const std::string& translation) {
        return "msgid \"\"\nmsgstr \"\"\n\"MIME-Version: 1.0\\n\"\n\"Content-Type: text/plain; "
               "charset=" +
               charset +
               "\\n\"\n\"Content-Transfer-Encoding: 8bit\\n\"\n\nmsgctxt \"STRING 1 (H042 "
               "Tip)\"\nmsgid \"Sheep\"\nmsgstr \"" +
               translation + "\"\n";
    };
    WriteFile(map.po, poOf("ISO-8859-1", "Mouton \xE9t\xE9"));
    const Outcome latin = map.Import(map.po);
    EXPECT_EQ(latin.status, 0) << latin.err;
    EXPECT_TRUE(Holds(FileText(map.french), "{\r\nMouton \xC3\xA9t\xC3\xA9\r\n}")) << latin.out;

    // Bytes that are no UTF-8 in a file that says it is.
    WriteFile(map.po, poOf("UTF-8", "Mouton \xE9t\xE9"));
    const Outcome broken = map.Import(map.po);
    EXPECT_EQ(broken.status, 3);
    EXPECT_TRUE(Holds(broken.err, "ce n'est pas un fichier PO lisible")) << broken.err;
    EXPECT_FALSE(Holds(broken.err, "multibyte")) << broken.err;
    EXPECT_TRUE(Holds(FileText(map.french), "Mouton \xC3\xA9t\xC3\xA9"));
    // What iconv refuses as UTF-8 is refused however the file names the set: an overlong
    // form, a surrogate, a character beyond Unicode; a set named in small letters is read.
    for (const char* bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                              "\xF5\x80\x80\x80", "\xC3"}) {
        WriteFile(map.po, poOf("UTF-8", std::string("Mouton ") + bytes));
        EXPECT_NE(map.Import(map.po).status, 0) << bytes;
        EXPECT_TRUE(Holds(FileText(map.french), "Mouton \xC3\xA9t\xC3\xA9")) << bytes;
    }
    WriteFile(map.po, poOf("utf-8", "Mouton \xE2\x82\xAC \xF0\x9F\x90\x91"));
    const Outcome small = map.Import(map.po);
    EXPECT_EQ(small.status, 0) << small.err;
    EXPECT_TRUE(Holds(FileText(map.french), "{\r\nMouton \xE2\x82\xAC \xF0\x9F\x90\x91\r\n}"));

    // Exported again, a file read from ISO-8859-1 is written in UTF-8, its translation kept.
    WriteFile(map.po, poOf("ISO-8859-1", "Mouton \xE9t\xE9"));
    EXPECT_EQ(map.Export(map.po).status, 0);
    EXPECT_TRUE(Holds(FileText(map.po), "msgstr \"Mouton \xC3\xA9t\xC3\xA9\"")) << FileText(map.po);
    EXPECT_EQ(MsgfmtCheck(map.po), "");
    // An entry that cannot be converted is refused at import, and exporting over its file
    // would lose it: the file is left whole.
    const std::string undecodable = poOf("UTF-16", "Mouton");
    WriteFile(map.po, undecodable);
    const Outcome refused = map.Import(map.po);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Holds(refused.out, "refusée : son texte n'est pas du UTF-16 valide"))
        << refused.out;
    const Outcome kept = map.Export(map.po);
    EXPECT_EQ(kept.status, 3);
    EXPECT_TRUE(Holds(kept.err, "du fichier PO d'avant ne peut pas être gardée")) << kept.err;
    EXPECT_EQ(FileText(map.po), undecodable);

    // A set this system cannot convert.
    WriteFile(map.po, poOf("X-KLINGON", "Mouton"));
    const Outcome unknown = map.Import(map.po);
    EXPECT_EQ(unknown.status, 3);
    EXPECT_TRUE(Holds(unknown.err, "le fichier PO déclare le jeu de caractères « X-KLINGON »"))
        << unknown.err;
}

// A string holding a NUL byte, or bytes that are no UTF-8, is named and left out, never cut:
// the rest is exported; an entry of the cut text is refused.
TEST(PoFiles, StringsAPoFileCannotHoldAreNamedAndNeverCut)
{
    const TranslatedFolder map;
    const std::string nul("STRING 1\r\n{\r\nab\0cd\r\n}\r\n", 23);
    WriteFile(map.table, nul + "STRING 2\r\n{\r\nMal \xE9\r\n}\r\n"
                               "STRING 3\r\n{\r\nBien\r\n}\r\n");
    WriteFile(map.french, nul + "STRING 2\r\n{\r\nMal\r\n}\r\nSTRING 3\r\n{\r\nBien\r\n}\r\n");
    const Outcome exported = map.Export(map.po);
    EXPECT_EQ(exported.status, 1);
    // "Bien" is the same in both: still the source's words, not a translation.
    EXPECT_EQ(exported.out, "chaîne 1 : laissée hors du fichier PO : son texte a un octet nul "
                            "(à l'octet 3), qu'un fichier PO ne peut pas porter : il y serait "
                            "coupé\n"
                            "chaîne 2 : laissée hors du fichier PO : son texte n'est pas de "
                            "l'UTF-8 valide (l'octet 0xE9, à l'octet 5) : un fichier PO est en "
                            "UTF-8\n" +
                                map.po + " : 1 chaîne, 0 traduite, 0 à revoir\n");
    const std::string po = FileText(map.po);
    EXPECT_FALSE(Holds(po, "\"ab\"")) << po;
    // The cut text, as an older export wrote it, does not go in.
    WriteFile(map.po, po + "\nmsgctxt \"STRING 1\"\nmsgid \"ab\"\nmsgstr \"ab\"\n");
    const Outcome imported = map.Import(map.po);
    EXPECT_TRUE(Holds(imported.out, "chaîne 1 : refusée : la source a changé depuis l'export"))
        << imported.out;
    EXPECT_EQ(FileText(map.french).substr(0, nul.size()), nul);
}

// A translation that the table would give back otherwise is refused, named: a carriage return
// ending a line of a table whose lines end with LF.
TEST(PoFiles, ATranslationTheTableWouldNotGiveBackIsRefused)
{
    const TranslatedFolder map;
    WriteFile(map.french, "STRING 1\n{\nMouton\n}\n");
    WriteFile(map.po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                      "msgctxt \"STRING 1 (H042 Tip)\"\nmsgid \"Sheep\"\nmsgstr \"Brebis\\r\"\n");
    const Outcome imported = map.Import(map.po);
    EXPECT_EQ(imported.status, 1);
    EXPECT_TRUE(Holds(imported.out, "chaîne 1 : refusée : la chaîne 1 finit une ligne par un "
                                    "retour chariot (CR)"))
        << imported.out;
    EXPECT_EQ(FileText(map.french), "STRING 1\n{\nMouton\n}\n");
}

// Numbers of ten digits and more go out and come back: one reading of the number for both.
TEST(PoFiles, NumbersOfTenDigitsAndMoreComeBack)
{
    const TranslatedFolder map;
    WriteFile(map.table,
              "STRING 12345678901\r\n{\r\nBig\r\n}\r\nSTRING 4294967297\r\n{\r\nHigh\r\n}\r\n");
    WriteFile(map.french,
              "STRING 12345678901\r\n{\r\n\r\n}\r\nSTRING 4294967297\r\n{\r\n\r\n}\r\n");
    ASSERT_EQ(map.Export(map.po).status, 0);
    std::string po = FileText(map.po);
    Replace(po, "msgid \"Big\"\nmsgstr \"\"", "msgid \"Big\"\nmsgstr \"Grand\"");
    Replace(po, "msgid \"High\"\nmsgstr \"\"", "msgid \"High\"\nmsgstr \"Haut\"");
    WriteFile(map.po, po);
    const Outcome imported = map.Import(map.po);
    EXPECT_EQ(imported.out, "chaîne 12345678901 : écrite\nchaîne 4294967297 : écrite\n"
                            "2 écrites, 0 refusée, 0 laissée\n")
        << imported.err;
    EXPECT_EQ(FileText(map.french),
              "STRING 12345678901\r\n{\r\nGrand\r\n}\r\nSTRING 4294967297\r\n{\r\nHaut\r\n}\r\n");
}

// The PO file is written as every file a user names: through a link to its end, its mode kept,
// a new one made as the user's mask says.
TEST(PoFiles, ThePoFileIsReplacedAsAUsersFile)
{
    const TranslatedFolder map;
    const std::string real = map.folder + "/real.po";
    const std::string link = map.folder + "/link.po";
    WriteFile(real, "");
    ASSERT_EQ(symlink("real.po", link.c_str()), 0);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    const Outcome through = map.Export(link);
    EXPECT_EQ(through.status, 0) << through.err;
    struct stat status
    {
    };
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    EXPECT_TRUE(Holds(FileText(real), "msgctxt \"STRING 1 (H042 Tip)\""));
    ASSERT_EQ(chmod(real.c_str(), 0444), 0);
    EXPECT_EQ(map.Export(real).status, 0);
    ASSERT_EQ(stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444U);

    const std::string fresh = map.folder + "/fresh.po";
    const Outcome made =
        RunProgram({"chaines", map.folder, "--exporter-po", fresh}, "", [] { umask(027); });
    EXPECT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(stat(fresh.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    // A pipe is written into as it stands, never taken for a folder.
    const std::string pipe = map.folder + "/pipe.po";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Outcome piped = RunProgram({}, {}, [&] {
        if (fork() == 0) {
            const int drain = open(pipe.c_str(), O_RDONLY);
            char buffer[4096];
            while (read(drain, buffer, sizeof buffer) > 0) {
            }
            _exit(0);
        }
        ExecProgram({"chaines", map.folder, "--exporter-po", pipe});
    });
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_FALSE(Holds(piped.err, "dossier")) << piped.err;
    std::filesystem::remove(pipe);
    // Nothing else is left beside them.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(map.folder)) {
        ++files;
    }
    EXPECT_EQ(files, 5U); // the table, _Locales, real.po, link.po and fresh.po
}

// A table that holds bytes but no entry is refused, naming what it holds, by every command
// that reads one.
TEST(PoFiles, ATableWithoutEntriesIsRefusedByEveryCommand)
{
    const TranslatedFolder map;
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("STRING 1\r\n{\r\nx\r\n}\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const struct
    {
        std::string bytes;
        const char* said;
    } files[] = {
        {utf16, "il est écrit en UTF-16"},
        {"STRING 1\r{\rx\r}\r", "ses lignes finissent par un retour chariot seul (CR)"},
    };
    for (const auto& file : files) {
        WriteFile(map.table, file.bytes);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"chaines", map.table},
              std::vector<std::string>{"verifier", map.folder},
              std::vector<std::string>{"comparer", map.table, map.french},
              std::vector<std::string>{"chaines", map.folder, "--exporter-po", map.po}}) {
            const Outcome refused = RunProgram(command);
            EXPECT_EQ(refused.status, 3) << command[0] << refused.out;
            EXPECT_TRUE(Holds(refused.err, "ce fichier n'est pas une table de chaînes : " +
                                               std::string(file.said)))
                << command[0] << ": " << refused.err;
            EXPECT_EQ(refused.out, "") << command[0];
        }
    }
    // An empty table is a table.
    WriteFile(map.table, "");
    EXPECT_EQ(RunProgram({"chaines", map.table}).status, 0);
}

// A language the folder has no table for yet: every string goes out to translate; the import
// makes the language's table from the source's (its entries, comments and order), with the
// PO file's translations in it, and the comparison reads it back.
TEST(PoFiles, ANewLanguageIsStartedFromAPoFile)
{
    const TranslatedFolder map;
    const std::string po = map.folder + "/de.po";
    const Outcome exported =
        RunProgram({"chaines", map.folder, "--langue", "deDE", "--exporter-po", po});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "deDE : la carte n'a pas encore de table pour cette langue : chaque "
                            "chaîne est à traduire\n" +
                                po + " : 3 chaînes, 0 traduite, 0 à revoir\n");
    std::string file = FileText(po);
    EXPECT_TRUE(Holds(file, "\"Language: de_DE\\n\"")) << file;
    EXPECT_EQ(MsgfmtCheck(po), "");
    Replace(file, "msgid \"Sheep\"\nmsgstr \"\"", "msgid \"Sheep\"\nmsgstr \"Schaf\"");
    Replace(file, "msgid \"Ball of |cffffcc00f|rire\"\nmsgstr \"\"",
            "msgid \"Ball of |cffffcc00f|rire\"\nmsgstr \"Feuer|cffffcc00b|rall\"");
    WriteFile(po, file);

    const std::string german = map.folder + "/_Locales/deDE.w3mod/war3map.wts";
    const Outcome imported =
        RunProgram({"chaines", map.folder, "--langue", "deDE", "--importer-po", po});
    EXPECT_EQ(imported.status, 0) << imported.out << imported.err;
    EXPECT_EQ(imported.out, "chaîne 1 : écrite\nchaîne 3 : écrite\n" + german +
                                " : table de la langue créée d'après la source\n"
                                "2 écrites, 0 refusée, 0 laissée\n");
    std::string expected = TranslatedFolder::kSource;
    Replace(expected, "{\r\nSheep", "{\r\nSchaf");
    Replace(expected, "Ball of |cffffcc00f|rire", "Feuer|cffffcc00b|rall");
    EXPECT_EQ(FileText(german), expected);
    EXPECT_EQ(FileText(map.table), TranslatedFolder::kSource);
    // Nothing but the table beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(map.folder + "/_Locales/deDE.w3mod")) {
        ++files;
    }
    EXPECT_EQ(files, 1U);

    // Read back: the string left as the source's is the one still to translate.
    const Outcome compared = RunProgram({"comparer", map.folder, "--langue", "deDE"});
    EXPECT_EQ(compared.status, 0) << compared.out << compared.err;
    EXPECT_EQ(compared.out, german + ":8:1: avertissement: pas traduite : le texte visible est "
                                     "celui de la source, lettre pour lettre [chaîne 2]\n");
    // Exported again: the two translations, the third still to do.
    EXPECT_EQ(RunProgram({"chaines", map.folder, "--langue", "deDE", "--exporter-po", po}).out,
              po + " : 3 chaînes, 2 traduites, 0 à revoir\n");

    // A code the game has no language for makes nothing.
    const Outcome unknown =
        RunProgram({"chaines", map.folder, "--langue", "frfr", "--importer-po", po});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(Holds(unknown.err, "le jeu n'a pas de langue de ce nom : deDE, enUS"))
        << unknown.err;
    EXPECT_FALSE(std::filesystem::exists(map.folder + "/_Locales/frfr.w3mod"));
}

// A PO file's translations never land in the map's own table, its source, unless asked for
// by name: a map with languages has them listed.
TEST(PoFiles, AnImportWithoutALanguageNeverWritesOverTheSource)
{
    const TranslatedFolder map;
    ASSERT_EQ(map.Export(map.po).status, 0);
    std::string file = FileText(map.po);
    Replace(file, "msgid \"A trigger's text\"\nmsgstr \"\"",
            "msgid \"A trigger's text\"\nmsgstr \"Un texte\"");
    WriteFile(map.po, file);
    std::filesystem::create_directories(map.folder + "/_Locales/deDE.w3mod");
    WriteFile(map.folder + "/_Locales/deDE.w3mod/war3map.wts", TranslatedFolder::kFrench);
    const Outcome refused = RunProgram({"chaines", map.folder, "--importer-po", map.po});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(Holds(refused.err, "cette carte a d'autres langues (deDE, frFR) : dites dans "
                                   "laquelle écrire avec --langue"))
        << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(FileText(map.table), TranslatedFolder::kSource);

    // A table alone has no languages, and is a source all the same.
    const Outcome alone = RunProgram({"chaines", map.table, "--importer-po", map.po});
    EXPECT_EQ(alone.status, 2);
    EXPECT_TRUE(Holds(alone.err, "l'import écrirait dans la table de la carte elle-même, sa "
                                 "source : donnez la langue de la traduction (--langue) ou, "
                                 "pour écrire dans la source, --source"))
        << alone.err;
    EXPECT_EQ(FileText(map.table), TranslatedFolder::kSource);

    // Asked for by name.
    const Outcome asked = RunProgram({"chaines", map.folder, "--source", "--importer-po", map.po});
    EXPECT_EQ(asked.status, 0) << asked.err;
    std::string source = TranslatedFolder::kSource;
    Replace(source, "{\r\nSheep", "{\r\nMouton");
    Replace(source, "{\r\nA trigger's text", "{\r\nUn texte");
    EXPECT_EQ(FileText(map.table), source);

    // A table's file alone, with no map's data around it: its fields from its comments, and
    // written into when asked for by name.
    const std::string lone = map.folder + "/seule.wts";
    WriteFile(lone, TranslatedFolder::kSource);
    const std::string alonePo = map.folder + "/seule.po";
    const Outcome exportedAlone = RunProgram({"chaines", lone, "--exporter-po", alonePo});
    EXPECT_EQ(exportedAlone.status, 0) << exportedAlone.err;
    EXPECT_TRUE(Holds(FileText(alonePo), "msgctxt \"STRING 1 (H042 Tip)\"")) << FileText(alonePo);
    const Outcome intoAlone = RunProgram({"chaines", lone, "--source", "--importer-po", map.po});
    EXPECT_EQ(intoAlone.status, 0) << intoAlone.err;
    EXPECT_EQ(FileText(lone), source);
}

// A language kept in step with its source from the command line: the table written once, what
// was done said; a second run has nothing to do and leaves the file alone.
TEST(PoFiles, ALanguageIsKeptInStepWithItsSource)
{
    const TranslatedFolder map;
    std::string source = TranslatedFolder::kSource;
    source +=
        "STRING 7\r\n// Units: H042 (Changling), Ubertip (Tooltip - Extended)\r\n{\r\nNew\r\n}\r\n";
    WriteFile(map.table, source);
    const Outcome synced =
        RunProgram({"chaines", map.folder, "--langue", "frFR", "--synchroniser"});
    EXPECT_EQ(synced.status, 0) << synced.err;
    EXPECT_EQ(synced.out, "chaîne 1 : commentaire repris de la source\n"
                          "chaîne 3 : commentaire repris de la source\n"
                          "chaîne 7 : ajoutée, le texte de la source, à traduire\n"
                          "frFR : 1 chaîne ajoutée, 2 commentaires repris, 0 chaîne que la "
                          "source n'a plus, gardée\n");
    const std::string french = FileText(map.french);
    EXPECT_EQ(french, std::string("STRING 1\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\n"
                                  "Mouton\r\n}\r\nSTRING 2\r\n{\r\nA trigger's text\r\n}\r\n"
                                  "STRING 3\r\n// Abilities: A0B3 (Ball), Tip (Tooltip)\r\n{\r\n"
                                  "Ball of |cffffcc00f|rire\r\n}\r\n") +
                          "STRING 7\r\n// Units: H042 (Changling), Ubertip (Tooltip - "
                          "Extended)\r\n{\r\nNew\r\n}\r\n\r\n");
    const Outcome again = RunProgram({"chaines", map.folder, "--langue", "frFR", "--synchroniser"});
    EXPECT_EQ(again.out, "frFR : déjà en phase avec la source\n");
    EXPECT_EQ(FileText(map.french), french);
    // The map's own table has nothing to be in step with.
    EXPECT_EQ(RunProgram({"chaines", map.folder, "--synchroniser"}).status, 2);

    // A language of the game the folder lacks is started from its source, as the window
    // starts it; a code the game does not know makes nothing.
    const std::string german = map.folder + "/_Locales/deDE.w3mod/war3map.wts";
    const Outcome started =
        RunProgram({"chaines", map.folder, "--langue", "deDE", "--synchroniser"});
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(started.out, german + " : table de la langue créée d'après la source\n"
                                    "deDE : déjà en phase avec la source\n");
    EXPECT_EQ(FileText(german), source);
    const Outcome unknown =
        RunProgram({"chaines", map.folder, "--langue", "frfr", "--synchroniser"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_FALSE(std::filesystem::exists(map.folder + "/_Locales/frfr.w3mod"));
}

} // namespace
} // namespace tintomat
