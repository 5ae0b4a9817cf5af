// The entries a map's strings make for translators and what an import does with them, without
// any file: the merge with the entries exported before, and the checks an entry must pass.
#include "stringtable/po_export.h"
#include "stringtable/po_import.h"
#include "stringtable/po_text.h"
#include "stringtable/string_context.h"
#include "stringtable/translation_reuse.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintomat {
namespace {

const char* const kSource =
    "STRING 1\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\nSheep\r\n"
    "}\r\nSTRING 2\r\n{\r\nTwo\r\nlines\r\n}\r\n";

PoEntry Entry(std::string context, std::string id, std::string translation)
{
    PoEntry entry;
    entry.context = std::move(context);
    entry.id = std::move(id);
    entry.translation = std::move(translation);
    return entry;
}

TEST(PoExchange, ContextsAreReadAsTheyAreWritten)
{
    const struct
    {
        const char* context;
        bool read;
        std::uint64_t number;
        const char* object; // nothing when the context names no field
        const char* field;
    } cases[] = {
        {"STRING 12 (A0B3 Researchubertip)", true, 12, "A0B3", "Researchubertip"},
        {"STRING 12", true, 12, nullptr, nullptr},
        {"STRING 12345678901", true, 12345678901ULL, nullptr, nullptr},
        {"STRING 007", true, 7, nullptr, nullptr},
        {"STRING 12 (A0B3)", false, 0, nullptr, nullptr},
        {"STRING 12 (A0B3 Tip", false, 0, nullptr, nullptr},
        {"STRING 12 (A0B3 Tip x)", false, 0, nullptr, nullptr},
        {"STRING 12 (A0B3 Ubertip 2)", true, 12, "A0B3", "Ubertip"},
        {"STRING 12 (A0B3 Ubertip 0)", false, 0, nullptr, nullptr},
        {"STRING 12 (A0B3 Ubertip 02)", false, 0, nullptr, nullptr},
        {"STRING 12 (A0B3 Ubertip 2 3)", false, 0, nullptr, nullptr},
        {"STRING 12 (war3map.w3i nom_de_la_carte)", true, 12, "war3map.w3i", "nom_de_la_carte"},
        {"STRING 12x", false, 0, nullptr, nullptr},
        {"STRING ", false, 0, nullptr, nullptr},
        {"STRING 1000000000000000000", false, 0, nullptr, nullptr},
        {"string 12", false, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<StringContext> read = ReadContext(c.context);
        ASSERT_EQ(read.has_value(), c.read) << c.context;
        if (!read) {
            continue;
        }
        EXPECT_EQ(read->number, c.number) << c.context;
        ASSERT_EQ(read->field.has_value(), c.object != nullptr) << c.context;
        if (read->field) {
            EXPECT_EQ(read->field->object, c.object);
            EXPECT_EQ(read->field->field, c.field);
            EXPECT_EQ(ContextOf(*read), c.context);
        }
    }
}

// Everything of the translator's stays: the translation, its marks and comments; where the
// source changed it is to be looked at again beside the old source; an entry of no string
// stays as obsolete.
TEST(PoExchange, ExportingKeepsTheTranslatorsWork)
{
    const StringTable source(kSource);
    PoEntry kept = Entry("STRING 1 (H042 Tip)", "Sheep", "Mouton");
    kept.remarks = "relu\nrefusée à l'import : une vieille raison\nà voir";
    PoEntry changed = Entry("STRING 2", "Two\nold lines", "Deux\nlignes");
    PoEntry gone = Entry("STRING 9", "Gone", "Parti");
    PoEntry untranslated = Entry("STRING 8", "Never", "");
    const PoExport made =
        ExportEntries(source, nullptr, {kept, changed, gone, untranslated}, TextKind::Fragment);
    ASSERT_EQ(made.entries.size(), 3U);
    EXPECT_EQ(made.strings, 2U);
    EXPECT_EQ(made.translated, 2U);
    EXPECT_EQ(made.outdated, 1U);
    EXPECT_EQ(made.gone, 1U);
    EXPECT_EQ(made.entries[0].translation, "Mouton");
    EXPECT_FALSE(made.entries[0].fuzzy);
    EXPECT_EQ(made.entries[0].remarks, "relu\nà voir"); // the old reason is no reason now
    EXPECT_EQ(made.entries[0].comment, "Units: H042 (Changling), Tip (Tooltip)");
    EXPECT_EQ(made.entries[1].id, "Two\nlines");
    EXPECT_EQ(made.entries[1].translation, "Deux\nlignes");
    EXPECT_TRUE(made.entries[1].fuzzy);
    EXPECT_EQ(made.entries[1].previousId, "Two\nold lines");
    EXPECT_TRUE(made.entries[2].obsolete);
    EXPECT_EQ(made.entries[2].translation, "Parti");

    // A translation an import would refuse comes back to be looked at again, the reason
    // beside it; a field's changed context still finds its entry by number.
    const PoExport refused =
        ExportEntries(source, nullptr, {Entry("STRING 1 (H042 Ubertip)", "Sheep", "Mou|cff")},
                      TextKind::Fragment);
    EXPECT_TRUE(refused.entries[0].fuzzy);
    EXPECT_EQ(refused.entries[0].translation, "Mou|cff");
    EXPECT_TRUE(refused.entries[0].remarks.starts_with("refusée à l'import : ses codes cassent"))
        << refused.entries[0].remarks;
    EXPECT_EQ(refused.gone, 0U);
}

// The translation table's text when the previous file had none; marked when the source
// changed since that file.
TEST(PoExchange, ATranslationOfTheMapIsTakenWhereTheFileHadNone)
{
    const StringTable source(kSource);
    const StringTable french("STRING 1\r\n{\r\nMouton\r\n}\r\n");
    const PoExport made = ExportEntries(source, &french, {Entry("STRING 1 (H042 Tip)", "Shep", "")},
                                        TextKind::Fragment);
    EXPECT_EQ(made.entries[0].translation, "Mouton");
    EXPECT_TRUE(made.entries[0].fuzzy);
    EXPECT_EQ(made.entries[0].previousId, "Shep");
    EXPECT_EQ(made.entries[1].translation, "");
    EXPECT_FALSE(made.entries[1].fuzzy);
}

// A language's table made as a copy of the source's, as the editor makes it: a string still in
// the source's words goes out untranslated and is counted so; one with no words (a hotkey, a
// number) is the same in every language, and is its translation.
TEST(PoExchange, AStringStillInTheSourcesWordsIsNoTranslation)
{
    const StringTable source("STRING 1\r\n{\r\nFire |cffff0000ball|r\r\n}\r\n"
                             "STRING 2\r\n{\r\nF\r\n}\r\nSTRING 3\r\n{\r\n12 / 15\r\n}\r\n"
                             "STRING 4\r\n{\r\nIce\r\n}\r\n");
    const StringTable copied("STRING 1\r\n{\r\nFire ball\r\n}\r\nSTRING 2\r\n{\r\nF\r\n}\r\n"
                             "STRING 3\r\n{\r\n12 / 15\r\n}\r\nSTRING 4\r\n{\r\nGlace\r\n}\r\n");
    const PoExport made = ExportEntries(source, &copied, {}, TextKind::Fragment);
    ASSERT_EQ(made.entries.size(), 4U);
    EXPECT_EQ(made.entries[0].translation, "");
    EXPECT_EQ(made.entries[1].translation, "F");
    EXPECT_EQ(made.entries[2].translation, "12 / 15");
    EXPECT_EQ(made.entries[3].translation, "Glace");
    EXPECT_EQ(made.translated, 3U);
    // A file exported before with the source's words as a translation: by the same rule no
    // translation, its msgstr empty so that every PO tool counts it as the summary does; the
    // translator's remarks kept. Its colors are no words: still the source's.
    PoEntry same = Entry("STRING 4", "Ice", "Ice");
    same.remarks = "à garder ?";
    // A reuse that came back to the source's words: nothing left of it to look at.
    PoEntry colored = Entry("STRING 1", "Fire |cffff0000ball|r", "Fire ball");
    colored.fuzzy = true;
    colored.previousId = "Fire |cff00ff00ball|r";
    colored.remarks = "à voir\nrevue : seuls les codes de couleur ont changé";
    const PoExport again = ExportEntries(source, &copied, {same, colored}, TextKind::Fragment);
    EXPECT_EQ(again.entries[3].translation, "");
    EXPECT_EQ(again.entries[3].remarks, "à garder ?");
    EXPECT_EQ(again.entries[0].translation, "");
    EXPECT_FALSE(again.entries[0].fuzzy);
    EXPECT_EQ(again.entries[0].previousId, "");
    EXPECT_EQ(again.entries[0].remarks, "à voir");
    EXPECT_EQ(again.outdated, 0U);
    EXPECT_EQ(again.translated, 2U);
}

// A translation whose source changed only in what no translator writes is brought to the new
// source; anything else, or a part the translation could take two ways, is left to the
// translator.
TEST(PoExchange, ATranslationIsReusedWhereOnlyNumbersCodesOrLevelsChanged)
{
    const struct
    {
        const char* name;
        const char* oldSource;
        const char* newSource;
        const char* translation;
        const char* reused; // nullptr: not reused
        const char* review;
    } cases[] = {
        {"a number", "Deals 50 damage", "Deals 75 damage", "Inflige 50 dégâts", "Inflige 75 dégâts",
         "revue : seuls les nombres ont changé"},
        {"numbers in another order", "50 damage over 3 seconds", "75 damage over 4 seconds",
         "pendant 3 secondes, 50 dégâts", "pendant 4 secondes, 75 dégâts",
         "revue : seuls les nombres ont changé"},
        {"a number the same everywhere", "5 of 5 left", "6 of 6 left", "5 sur 5", "6 sur 6",
         "revue : seuls les nombres ont changé"},
        {"a color", "|cffff0000Fire|r", "|cff00ff00Fire|r", "|cffff0000Feu|r", "|cff00ff00Feu|r",
         "revue : seuls les codes de couleur ont changé"},
        {"a level", "Lasts <AHbz,Dur1> s", "Lasts <AHbz,Dur2> s", "Dure <AHbz,Dur1> s",
         "Dure <AHbz,Dur2> s", "revue : seuls les niveaux de ce que le jeu remplace ont changé"},
        {"a number and a color", "|cffff0000Fire|r 10", "|cffffcc00Fire|r 12", "|cffff0000Feu|r 10",
         "|cffffcc00Feu|r 12", "revue : seuls les nombres et les codes de couleur ont changé"},
        {"a number the translator wrote is theirs", "Deals 50 damage", "Deals 75 damage",
         "Inflige 50 dégâts (x2)", "Inflige 75 dégâts (x2)",
         "revue : seuls les nombres ont changé"},
        {"another object", "Lasts <AHbz,Dur1> s", "Lasts <AHbl,Dur1> s", "Dure <AHbz,Dur1> s",
         nullptr, ""},
        {"another word", "Deals 50 damage", "Deals 50 fire damage", "Inflige 50 dégâts", nullptr,
         ""},
        {"a number written out", "Deals 5 damage", "Deals 6 damage", "Inflige cinq dégâts", nullptr,
         ""},
        {"two ways to take it", "5 of 5 left", "5 of 6 left", "5 sur 5", nullptr, ""},
        {"the same source", "Deals 5 damage", "Deals 5 damage", "Inflige 5 dégâts", nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::optional<ReusedTranslation> reused =
            ReuseTranslation(c.oldSource, c.newSource, c.translation);
        if (c.reused == nullptr) {
            EXPECT_FALSE(reused) << c.name << ": " << (reused ? reused->text : "");
            continue;
        }
        ASSERT_TRUE(reused) << c.name;
        EXPECT_EQ(reused->text, c.reused) << c.name;
        EXPECT_EQ(reused->review, c.review) << c.name;
    }
}

// On export: the translation carried over, to be looked at again, the review said; once the
// translator has looked, the remark goes.
TEST(PoExchange, AReusedTranslationIsExportedToBeLookedAtAgain)
{
    const StringTable source("STRING 1\r\n{\r\nDeals 75 damage\r\n}\r\n");
    const PoExport made =
        ExportEntries(source, nullptr, {Entry("STRING 1", "Deals 50 damage", "Inflige 50 dégâts")},
                      TextKind::Fragment);
    ASSERT_EQ(made.entries.size(), 1U);
    EXPECT_EQ(made.entries[0].translation, "Inflige 75 dégâts");
    EXPECT_TRUE(made.entries[0].fuzzy);
    EXPECT_EQ(made.entries[0].previousId, "Deals 50 damage");
    EXPECT_EQ(made.entries[0].remarks, "revue : seuls les nombres ont changé");
    EXPECT_EQ(made.outdated, 1U);

    PoEntry reviewed = made.entries[0];
    reviewed.fuzzy = false;
    reviewed.previousId.clear();
    const PoExport again = ExportEntries(source, nullptr, {reviewed}, TextKind::Fragment);
    EXPECT_EQ(again.entries[0].remarks, "");
    EXPECT_FALSE(again.entries[0].fuzzy);
    // Still to look at: the remark stays.
    const PoExport waiting = ExportEntries(source, nullptr, {made.entries[0]}, TextKind::Fragment);
    EXPECT_EQ(waiting.entries[0].remarks, "revue : seuls les nombres ont changé");
    // The source changed again before anyone looked: the translator's own remark kept on its
    // line, the review said once, of the newest change; none where that change is of words.
    PoEntry remarked = made.entries[0];
    remarked.remarks = "vérifier le pluriel\n" + remarked.remarks;
    const StringTable changed("STRING 1\r\n{\r\nDeals 90 damage\r\n}\r\n");
    const PoExport twice = ExportEntries(changed, nullptr, {remarked}, TextKind::Fragment);
    EXPECT_EQ(twice.entries[0].translation, "Inflige 90 dégâts");
    EXPECT_EQ(twice.entries[0].remarks,
              "vérifier le pluriel\nrevue : seuls les nombres ont changé");
    const StringTable reworded("STRING 1\r\n{\r\nDeals 75 fire damage\r\n}\r\n");
    const PoExport words = ExportEntries(reworded, nullptr, {remarked}, TextKind::Fragment);
    EXPECT_EQ(words.entries[0].translation, "Inflige 75 dégâts");
    EXPECT_TRUE(words.entries[0].fuzzy);
    EXPECT_EQ(words.entries[0].remarks, "vérifier le pluriel");
}

TEST(PoExchange, AnImportWritesOnlyWhereEverythingStillHolds)
{
    const StringTable source(kSource);
    const struct
    {
        const char* name;
        PoEntry entry;
        ImportVerdict::Kind kind;
        const char* said;
    } cases[] = {
        {"written", Entry("STRING 1 (H042 Tip)", "Sheep", "Brebis"), ImportVerdict::Kind::Written,
         "chaîne 1 : écrite"},
        {"field in another case", Entry("STRING 1 (h042 tip)", "Sheep", "Brebis"),
         ImportVerdict::Kind::Written, "chaîne 1 : écrite"},
        {"lines", Entry("STRING 2", "Two\nlines", "Deux\nlignes"), ImportVerdict::Kind::Written,
         "chaîne 2 : écrite"},
        {"the same text", Entry("STRING 1 (H042 Tip)", "Sheep", "Mouton"),
         ImportVerdict::Kind::Nothing, ""},
        {"untranslated", Entry("STRING 1 (H042 Tip)", "Sheep", ""), ImportVerdict::Kind::Nothing,
         ""},
        {"another string's msgid", Entry("STRING 2", "Sheep", "Brebis"),
         ImportVerdict::Kind::Refused,
         "chaîne 2 : refusée : son msgid ne correspond pas : c'est le texte de la chaîne 1, pas "
         "celui de la chaîne 2 de la carte"},
        {"a changed source", Entry("STRING 2", "Two", "Deux"), ImportVerdict::Kind::Refused,
         "chaîne 2 : refusée : la source a changé depuis l'export : son msgid n'est plus le "
         "texte de la chaîne 2 de la carte"},
        {"no field in the context", Entry("STRING 1", "Sheep", "Brebis"),
         ImportVerdict::Kind::Refused,
         "chaîne 1 : refusée : son contexte « STRING 1 » ne correspond pas : la chaîne 1 de la "
         "carte est « H042 Tip »"},
        {"no such string", Entry("STRING 5", "Sheep", "Brebis"), ImportVerdict::Kind::Refused,
         "chaîne 5 : refusée : son contexte « STRING 5 » ne correspond pas : la carte n'a pas "
         "de chaîne 5"},
        {"no context", Entry("", "Sheep", "Brebis"), ImportVerdict::Kind::Left,
         "«  » : remarque : aucune chaîne de la carte : laissée"},
        {"codes broken", Entry("STRING 1 (H042 Tip)", "Sheep", "|cffBrebis"),
         ImportVerdict::Kind::Refused, "chaîne 1 : refusée : ses codes cassent"},
        // A msgstr in the source's words, as some tools fill them in, is no translation: the
        // table's own stays.
        {"the source's words", Entry("STRING 1 (H042 Tip)", "Sheep", "Sheep"),
         ImportVerdict::Kind::Left,
         "chaîne 1 : le texte de la source, pas une traduction : laissée"},
        {"the source's words where the table has none",
         Entry("STRING 2", "Two\nlines", "Two\nlines"), ImportVerdict::Kind::Left,
         "chaîne 2 : le texte de la source, pas une traduction : laissée"},
    };
    for (const auto& c : cases) {
        StringTable target("STRING 1\r\n{\r\nMouton\r\n}\r\nSTRING 2\r\n{\r\n}\r\n");
        ImportTables tables{source, target, TextKind::Fragment};
        const ImportVerdict verdict = ImportEntry(c.entry, tables);
        EXPECT_EQ(verdict.kind, c.kind) << c.name << ": " << verdict.said;
        EXPECT_TRUE(verdict.said.starts_with(c.said)) << c.name << ": " << verdict.said;
        EXPECT_EQ(target.AnyEdited(), c.kind == ImportVerdict::Kind::Written) << c.name;
    }
    PoEntry fuzzy = Entry("STRING 1 (H042 Tip)", "Sheep", "Brebis");
    fuzzy.fuzzy = true;
    PoEntry unreadable;
    unreadable.context = "STRING 1 (H042 Tip)";
    unreadable.unreadable = "son texte n'est pas du ISO-8859-1 valide";
    PoEntry obsolete = Entry("STRING 1 (H042 Tip)", "Sheep", "Brebis");
    obsolete.obsolete = true;
    StringTable target(kSource);
    ImportTables tables{source, target, TextKind::Fragment};
    EXPECT_EQ(ImportEntry(fuzzy, tables).kind, ImportVerdict::Kind::Left);
    EXPECT_EQ(ImportEntry(unreadable, tables).said,
              "chaîne 1 : refusée : son texte n'est pas du ISO-8859-1 valide");
    EXPECT_EQ(ImportEntry(obsolete, tables).kind, ImportVerdict::Kind::Nothing);
    EXPECT_FALSE(target.AnyEdited());
}

TEST(PoExchange, TextsAPoFileCannotHoldAreNamed)
{
    EXPECT_EQ(PoRefusal("Bien, très bien"), std::nullopt);
    EXPECT_NE(PoRefusal(std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(PoRefusal("Mal \xE9t\xE9")->reason,
              "son texte n'est pas de l'UTF-8 valide (l'octet "
              "0xE9, à l'octet 5) : un fichier PO est en UTF-8");
    EXPECT_NE(PoRefusal("\xED\xA0\x80"), std::nullopt); // a UTF-16 surrogate
    EXPECT_EQ(ForPo("a\r\nb\rc"), "a\nb\rc");
    EXPECT_EQ(ForMap("a\nb"), "a\r\nb");
}

} // namespace
} // namespace tintomat
