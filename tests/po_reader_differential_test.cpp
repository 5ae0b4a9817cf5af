// The program's own reader of the PO files translators' tools write stands in for libgettextpo
// on most files: on files made of the shapes both meet, the nasty ones among them, it must give
// what the library gives, or leave the file to it.
#include "platform/po/po_file.h"
#include "stringtable/po_common_reader.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tintomat {
namespace {

// Both readers' entries are compared as these strings, so one failed comparison prints each field
// beside its name. A field left out here would not be compared at all.
std::string Described(const PoEntry& e)
{
    std::string forms;
    // Each form has its own brackets, so that one form "ab" gives [ab] and two forms "a" and "b"
    // give [a][b]; joined bare they would look the same.
    for (const std::string& form : e.pluralForms) {
        forms += "[" + form + "]";
    }
    return "context=[" + e.context + "] id=[" + e.id + "] translation=[" + e.translation +
           "] comment=[" + e.comment + "] remarks=[" + e.remarks +
           "] fuzzy=" + std::to_string(e.fuzzy) + " previous=[" + e.previousId +
           "] plural=" + std::to_string(e.plural) + " idPlural=[" + e.idPlural +
           "] forms=" + forms + " obsolete=" + std::to_string(e.obsolete) + " unreadable=[" +
           e.unreadable + "]";
}

// Gives a whole reading, or its refusal, as one string. The error is looked at only when there is
// no reading; its words are part of the result, so two readers that refuse a file must also give
// the same reason.
std::string Described(const std::optional<PoReading>& reading, const FileError& error)
{
    if (!reading) {
        return "refused: " + error.reason.toStdString();
    }
    std::string described = "header=[" + reading->header + "]\n";
    // Warnings, then entries, are added in the order the reader gave them: the same ones in
    // another order count as a difference.
    for (const std::string& warning : reading->warnings) {
        described += "warning: " + warning + "\n";
    }
    for (const PoEntry& entry : reading->entries) {
        described += Described(entry) + "\n";
    }
    return described;
}

// The first three are the ones Pick draws most, all with a plain UTF-8 charset. The others vary
// what a reader must decide on: the charset's case, a character behind it, another charset or
// none, a charset named in an unrelated field before the real one, a byte order mark, CR LF line
// ends, an obsolete header, and no header.
const char* const kHeaders[] = {
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Language: fr_FR\\n\"\n\n",
    "# Traduction\n#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: war3map\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=utf-8\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8;\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CHARSET\\n\"\n\n",
    "msgid \"\"\nmsgstr \"Language: fr\\n\"\n\n",
    "msgid \"\"\nmsgstr \"X-Note: charset=UTF-8\\n\"\n\"Content-Type: text/plain; "
    "charset=ISO-8859-1\\n\"\n\n",
    "\xEF\xBB\xBFmsgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n",
    "msgid \"\"\r\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\r\n\r\n",
    "#~ msgid \"\"\n#~ msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n",
    "",
};

// Lines before an entry: comments of every kind, and previous texts.
const char* const kBefore[] = {
    "",
    "# une remarque\n",
    "#  deux espaces\n",
    "#\n",
    "# fin blanche  \n",
    "#. extrait\n",
    "#. un\n#. deux\n",
    "#: war3map.w3a:12 war3map.j\n",
    "#, fuzzy\n",
    "#, c-format, fuzzy\n",
    "#| msgid \"ancien\"\n",
    "#| msgid \"\"\n#| \"an\"\n#| \"cien\"\n",
    "#, fuzzy\n#| msgid \"ancien\"\n",
    "# é à ü 🐑\n",
    "# a\n#\n",
    "#sans espace\n",
    "#.collé\n",
    "#.\n",
    "#,fuzzy\n",
    "#, fuzzy-pas\n",
    "#! fuzzy\n",
    "# File: a.c, line: 3\n",
    "# file: rien de plus\n",
    "# file: b.c, line number: 7\n",
    "#| msgctxt \"c\"\n#| msgid \"ancien\"\n",
    "#| msgid_plural \"anciens\"\n",
    "#|msgid \"collé\"\n",
    "#~ # obsolète\n",
};

// An absent context and an empty one are different things in a PO file, so both are here. The last
// is one text over several lines, which joins to "STRING 2".
const char* const kContexts[] = {
    "",
    "msgctxt \"STRING 1 (H042 Tip)\"\n",
    "msgctxt \"\"\n",
    "msgctxt \"\"\n\"STRING \"\n\"2\"\n",
};

// Texts between quotes, as a file writes them.
const char* const kTexts[] = {
    "Mouton",
    "",
    "Ligne\\nsuivante",
    "tab\\tet\\rretour",
    "guillemet \\\" et barre \\\\",
    "\\a\\b\\f\\v",
    "é à 🐑",
    "raw\ttab",
    "fin|r|n",
    "|cffffcc00Boule de feu|r",
    "\\x41",
    "\\101",
    "\\q",
    "\xC3",
    "\xE9t\xE9",
    "nul\x01",
    "\\u00e9",
    "eot\x04",
};

// One of `all`, most often one of its first `common`, the shapes files hold most: a file of
// many entries is then often wholly of them, and read by the program's reader.
template <std::size_t N>
const char* Pick(std::mt19937& random, const char* const (&all)[N], std::size_t common)
{
    // `common` must lie between 1 and N. The second draw covers the common ones again: with the 18
    // texts and a `common` of 10, a text is one of the first ten about 91 times in 100 (4/5 + 1/5
    // × 10/18).
    return random() % 5 != 0 ? all[random() % common] : all[random() % N];
}

// Writes a keyword and its text, in two cases out of three on one plain line. The others split the
// text over lines, leave blanks at the end, put a tab after the keyword, or set two strings on one
// line. Each form ends with a line feed, which Entry counts on.
std::string Quoted(std::mt19937& random, const std::string& keyword)
{
    const std::string text = Pick(random, kTexts, 10);
    switch (random() % 12) {
    case 0:
        return keyword + " \"\"\n\"" + text + "\"\n\"" + Pick(random, kTexts, 10) + "\"\n";
    case 1:
        return keyword + " \"" + text + "\"   \n";
    case 2:
        return keyword + "\t\"" + text + "\"\n";
    case 3:
        return keyword + " \"" + text + "\" \"b\"\n";
    default:
        return keyword + " \"" + text + "\"\n";
    }
}

// Builds an entry in the order a PO file has it: comments, context, id, translation. Only what
// follows the comments can be marked obsolete; the comments stay as drawn.
std::string Entry(std::mt19937& random)
{
    std::string entry = Pick(random, kBefore, 15);
    // A second block lets comments of different kinds meet, such as flags followed by an extracted
    // comment, or two flag lines in a row.
    if (random() % 6 == 0) {
        entry += Pick(random, kBefore, 15);
    }
    const bool obsolete = random() % 6 == 0;
    std::string body = kContexts[random() % std::size(kContexts)];
    body += Quoted(random, "msgid");
    // Eight draws in 48, one in six, give a plural, a missing or broken translation, or odd
    // spacing. Were they more frequent, few files of several entries would be left to the
    // program's own reader.
    switch (random() % 48) {
    case 0:
        body += Quoted(random, "msgid_plural") + "msgstr[0] \"un\"\nmsgstr[1] \"des\"\n";
        break;
    case 1:
        break; // no msgstr
    case 2:
        body += "\n" + Quoted(random, "msgstr");
        break;
    case 3:
        body += Quoted(random, "msgstr") + "\"suite\"\n";
        break;
    case 4:
        body += " " + Quoted(random, "msgstr");
        break;
    case 5:
        body += Quoted(random, "msgstr") + "\n\"après une ligne vide\"\n";
        break;
    case 6:
        body += "msgstr \"sans fin\n";
        break;
    case 7:
        body += Quoted(random, "msgstre");
        break;
    default:
        body += Quoted(random, "msgstr");
        break;
    }
    if (obsolete) {
        std::string marked;
        // Puts the obsolete mark before each line, blank ones included. The body must end with a
        // line feed: without one, find would give npos, feed + 1 would wrap to 0 and the loop
        // would start again from the beginning.
        for (std::size_t at = 0; at < body.size();) {
            const std::size_t feed = body.find('\n', at);
            marked += (random() % 40 == 0 ? "#~" : "#~ ") + body.substr(at, feed + 1 - at);
            at = feed + 1;
        }
        body = marked;
    }
    // One time in five no blank line follows, so the next entry's comments or keywords come right
    // behind this one's last line.
    return entry + body + (random() % 5 == 0 ? "" : "\n");
}

TEST(PoReaderDifferential, TheProgramsReaderGivesWhatTheLibraryGivesOrLeavesTheFileToIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The seed is fixed and the draws are plain remainders, so each run makes the same files and a
    // failure can be had again. One more draw anywhere changes all the files after it.
    std::mt19937 random(20270102);
    int taken = 0;
    int files = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string bytes = Pick(random, kHeaders, 3);
        // From 0 to 4 entries: with none, the file may be a header alone, or wholly empty.
        const int entries = static_cast<int>(random() % 5);
        for (int e = 0; e < entries; ++e) {
            bytes += Entry(random);
        }
        // Entries of the same texts come twice at times.
        if (random() % 20 == 0 && entries > 0) {
            // The two translations differ, so the comparison shows which one a reader keeps, or
            // how it complains.
            bytes += "msgid \"Mouton\"\nmsgstr \"a\"\n\nmsgid \"Mouton\"\nmsgstr \"b\"\n";
        }
        if (random() % 30 == 0) {
            bytes += "domain \"autre\"\nmsgid \"x\"\nmsgstr \"y\"\n";
        }
        if (random() % 12 == 0) {
            // A comment with no entry behind it to belong to.
            bytes += "# à la fin\n";
        }
        const QString path = folder.filePath(QString::number(i) + ".po");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the readers open the file. Binary mode keeps the line ends as they were built.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        FileError ownError;
        FileError libraryError;
        const std::optional<PoReading> own = ReadPoFile(path, ownError);
        const std::optional<PoReading> library = ReadPoFileByTheLibrary(path, libraryError);
        EXPECT_EQ(Described(own, ownError), Described(library, libraryError)) << bytes;
        // ReadPoFile does not tell which reader served it, so the program's own is asked again
        // here. On a file it leaves to the library the comparison above proves little, hence the
        // count: more than 375 of the 1500 files must be its own.
        taken += ReadCommonPo(bytes) ? 1 : 0;
        ++files;
    }
    // The program's reader is taken on a good share of the files, not left aside on all.
    EXPECT_GT(taken, files / 4) << taken;
}

// The file the export writes, of every shape an entry takes there, is the program's own to
// read: the import reads it in a small part of the library's time.
TEST(PoReaderDifferential, TheFileTheExportWritesIsReadByTheProgramsReader)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("table.po"));
    PoEntry plain;
    plain.context = "STRING 1 (H042 Tip)";
    // Holds what has to be escaped between quotes: a CR LF, quotes, a backslash and a tab.
    plain.id = "Mouton\r\n|cffff0000rouge|r \"cité\" \\ tab\t";
    plain.translation = "Brebis";
    plain.comment = "Unités : H042, Tip\n";
    PoEntry fuzzy = plain;
    fuzzy.context = "STRING 2";
    fuzzy.fuzzy = true;
    fuzzy.previousId = "Agneau\nde lait";
    fuzzy.remarks = "à revoir\navec l'équipe";
    PoEntry gone;
    gone.id = "parti";
    gone.translation = "parti aussi";
    gone.obsolete = true;
    // Its id is empty, as the header's is; the context is what tells it from the header.
    PoEntry empty;
    empty.context = "STRING 3";
    ASSERT_FALSE(WritePoFile(path, {"", "fr_FR"}, {plain, fuzzy, gone, empty}));
    std::ifstream in(path.toStdString(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reader is called directly, not through ReadPoFile, where the library could step in and
    // hide that the export's file was not taken.
    const std::optional<PoCommonReading> own = ReadCommonPo(bytes);
    ASSERT_TRUE(own) << bytes;
    FileError error;
    const std::optional<PoReading> library = ReadPoFileByTheLibrary(path, error);
    ASSERT_TRUE(library);
    EXPECT_EQ(own->header, library->header);
    ASSERT_EQ(own->entries.size(), library->entries.size());
    for (std::size_t i = 0; i < own->entries.size(); ++i) {
        EXPECT_EQ(Described(own->entries[i]), Described(library->entries[i]));
    }
}

} // namespace
} // namespace tintomat
