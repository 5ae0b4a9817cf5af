// The program's own reader of PO files in their common shape, without the library it stands in
// for (po_reader_differential_test holds the two together): what it reads of each part of an
// entry, and that a file cut anywhere is read or left to the library, never read past its end.
#include "stringtable/po_common_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace tintomat {
namespace {

const std::string kHeader =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

const std::string kFile = kHeader + "#. Unités : H042, Tip\n"
                                    "# à revoir\n"
                                    "#, fuzzy\n"
                                    "#| msgid \"Agneau\"\n"
                                    "msgctxt \"STRING 1 (H042 Tip)\"\n"
                                    "msgid \"\"\n"
                                    "\"Mou\\\"ton\\\\\\r\\n\"\n"
                                    "\"|cffff0000rouge|r\\t\"\n"
                                    "msgstr \"Brebis\"\n"
                                    "\n"
                                    "#~ msgid \"parti\"\n"
                                    "#~ msgstr \"aussi\"\n";

TEST(PoCommonReader, EveryPartOfAnEntryIsReadAsTheLibraryReadsIt)
{
    const std::optional<PoCommonReading> read = ReadCommonPo(kFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->header, "Content-Type: text/plain; charset=UTF-8\n");
    ASSERT_EQ(read->entries.size(), 2U);
    const PoEntry& entry = read->entries[0];
    EXPECT_EQ(entry.context, "STRING 1 (H042 Tip)");
    EXPECT_EQ(entry.id, "Mou\"ton\\\r\n|cffff0000rouge|r\t");
    EXPECT_EQ(entry.translation, "Brebis");
    EXPECT_EQ(entry.comment, "Unités : H042, Tip\n");
    EXPECT_EQ(entry.remarks, "à revoir");
    EXPECT_TRUE(entry.fuzzy);
    EXPECT_EQ(entry.previousId, "Agneau");
    EXPECT_FALSE(entry.obsolete);
    EXPECT_EQ(read->entries[1].id, "parti");
    EXPECT_EQ(read->entries[1].translation, "aussi");
    EXPECT_TRUE(read->entries[1].obsolete);
}

// What the library reads otherwise, or finds wrong, is left to it.
TEST(PoCommonReader, WhatTheCommonShapeDoesNotHoldIsLeftToTheLibrary)
{
    const std::string entry = "msgid \"a\"\nmsgstr \"b\"\n";
    const struct
    {
        const char* name;
        std::string file;
    } kCases[] = {
        {"no header", entry},
        {"another character set",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" + entry},
        {"plural forms", kHeader + "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n"},
        {"an octal escape", kHeader + "msgid \"\\101\"\nmsgstr \"b\"\n"},
        {"a carriage return", kHeader + "msgid \"a\"\r\nmsgstr \"b\"\r\n"},
        {"a NUL", kHeader + std::string("msgid \"a\0\"\nmsgstr \"b\"\n", 22)},
        {"no UTF-8", kHeader + "msgid \"\xE9t\xE9\"\nmsgstr \"b\"\n"},
        {"an entry twice", kHeader + entry + entry},
        {"no msgstr", kHeader + "msgid \"a\"\n\n" + entry},
        {"an unended string", kHeader + "msgid \"a\nmsgstr \"b\"\n"},
        {"two flag lines", kHeader + "#, fuzzy\n#, c-format\n" + entry},
        {"a place in the sources the Solaris way", kHeader + "# File: a.c, line: 3\n" + entry},
        {"a domain", kHeader + "domain \"autre\"\n" + entry},
        {"an obsolete part of a live entry", kHeader + "msgid \"a\"\n#~ msgstr \"b\"\n"},
    };
    for (const auto& c : kCases) {
        EXPECT_FALSE(ReadCommonPo(c.file)) << c.name;
    }
}

TEST(PoCommonReader, AFileCutAnywhereIsReadOrLeftToTheLibrary)
{
    for (std::size_t size = 0; size <= kFile.size(); ++size) {
        // A copy of its own, so that a read beyond the cut is a read beyond the bytes.
        const std::string cut = kFile.substr(0, size);
        const std::optional<PoCommonReading> read = ReadCommonPo(cut);
        if (read) {
            EXPECT_LE(read->entries.size(), 2U) << size;
        }
    }
}

} // namespace
} // namespace tintomat
