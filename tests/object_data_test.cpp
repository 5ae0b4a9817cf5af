// A map's object data read and written back: every version and kind of file, with and without
// levels, byte for byte; an edited string changes only its bytes; a file that does not read is
// refused with its place; the text fields' table.
#include "map_file_writer.h"
#include "mapbytes/read_failure.h"
#include "objectdata/object_data.h"
#include "objectdata/object_fields.h"
#include "stringtable/string_fields.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using testing::MapFileWriter;

// One changed field of a test object. The defaults describe a string with no level, so most
// strings need only a field, the type and the text; text is written for type 3 alone and number
// for the other types.
struct TestModification
{
    std::string field;
    int type = 3; // 0 int, 1 real, 2 unreal, 3 string
    std::string text;
    std::int32_t number = 0;
    // Level and column reach the bytes only when ObjectFile is called with levels true; otherwise
    // whatever is set here is dropped and the reader is expected to report 0 for both.
    std::int32_t level = 0;
    std::int32_t column = 0;
    bool endIsId = false; // the end token the object's id rather than zero
};

// An object of either table. Its sets hold the modifications in file order, and that order gives
// the indices by which the tests address them through Text, Edit and Modifications.
struct TestObject
{
    std::string original;
    std::string made; // empty in the original table
    // Version 3's sets, each with its flag; earlier versions write them as one list.
    std::vector<std::pair<std::int32_t, std::vector<TestModification>>> sets;
};

// Builds the expected bytes independently of the code under test: the version, then the original
// table, then the custom one, each led by its object count. The levels argument must suit the kind
// of file the bytes are later read as, because nothing in the bytes says whether level and column
// are there.
std::string ObjectFile(std::int32_t version, bool levels, const std::vector<TestObject>& original,
                       const std::vector<TestObject>& custom)
{
    MapFileWriter out;
    out.Int(version);
    // The loop goes over pointers, which lets both tables share one body without being copied. The
    // original table must come first.
    for (const auto* table : {&original, &custom}) {
        out.Int(static_cast<std::int32_t>(table->size()));
        for (const TestObject& object : *table) {
            out.Id(object.original).Id(object.made);
            auto writeModification = [&](const TestModification& mod) {
                out.Id(mod.field).Int(mod.type);
                // Level and column stand between the type and the value, adding eight bytes to
                // each modification.
                if (levels) {
                    out.Int(mod.level).Int(mod.column);
                }
                if (mod.type == 3) {
                    out.Text(mod.text);
                } else {
                    // Reals go out as integers too: number then holds the bit pattern of the
                    // float, not its rounded value.
                    out.Int(mod.number);
                }
                if (mod.endIsId) {
                    // The object's own id is the made one when it has one, otherwise the original:
                    // the uhpm change of hfoo ends with "hfoo". The reader has to keep this token
                    // for the file to be written back unchanged.
                    out.Id(object.made.empty() ? object.original : object.made);
                } else {
                    out.Int(0);
                }
            };
            // Version 3 has one more layer: the number of sets, then for each its flag, its own
            // count and its modifications.
            if (version >= 3) {
                out.Int(static_cast<std::int32_t>(object.sets.size()));
                for (const auto& [flag, mods] : object.sets) {
                    out.Int(flag).Int(static_cast<std::int32_t>(mods.size()));
                    for (const TestModification& mod : mods) {
                        writeModification(mod);
                    }
                }
            } else {
                // Earlier versions hold one list, and its count comes before the first
                // modification, so the sets are summed in advance. Hpal's sets of 4 and 1 give a
                // count of 5, and the flags are lost.
                std::size_t count = 0;
                for (const auto& set : object.sets) {
                    count += set.second.size();
                }
                out.Int(static_cast<std::int32_t>(count));
                for (const auto& set : object.sets) {
                    for (const TestModification& mod : set.second) {
                        writeModification(mod);
                    }
                }
            }
        }
    }
    return out.Bytes();
}

// Reads bytes that must be valid. The kind comes from the name and is dereferenced unchecked, so
// the name has to be one that ObjectFileKindOfName knows.
ObjectData Read(const std::string& name, const std::string& bytes)
{
    auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), bytes);
    if (auto* failure = std::get_if<ReadFailure>(&read)) {
        ADD_FAILURE() << Describe(*failure);
        // There is no ObjectData to return here, so the whole test program stops, after the
        // failure has been recorded with its place and reason.
        std::abort();
    }
    return std::get<ObjectData>(std::move(read));
}

// The counterpart of Read for bytes that should fail: it returns the failure, or nothing when the
// file was read after all, which callers must check before using the result.
std::optional<ReadFailure> Refusal(const std::string& name, const std::string& bytes)
{
    auto read = ObjectData::Read(name, *ObjectFileKindOfName(name), bytes);
    if (auto* failure = std::get_if<ReadFailure>(&read)) {
        return *failure;
    }
    return std::nullopt;
}

// A file of each kind: an original object and two of the map's, strings inline and TRIGSTR_,
// numbers of each type, empty strings, and in version 3 sets of flags 0 and 1 and an object with
// none.
struct Shape
{
    std::string name;
    // True when each modification carries a level and a column; it has to agree with the kind that
    // the name stands for.
    bool levels;
};

// The test of cut files picks entries 0 and 4 by position, as one kind without levels and one with
// them, so reordering this list changes what that test covers.
const std::vector<Shape> kShapes = {
    {"war3map.w3u", false},    {"war3map.w3t", false},     {"war3map.w3b", false},
    {"war3map.w3d", true},     {"war3map.w3a", true},      {"war3map.w3h", false},
    {"war3map.w3q", true},     {"war3mapSkin.w3u", false}, {"war3mapSkin.w3a", true},
    {"war3mapSkin.w3q", true},
};

// Gives modifications 0 to 2: a string with a color code and a two-byte character, an integer
// whose end token is the object's id, and a string reference.
std::vector<TestObject> OriginalObjects(bool levels)
{
    return {TestObject{"hfoo",
                       "",
                       {{0,
                         {TestModification{"unam", 3, "Fantassin |cffffcc00d'élite|r"},
                          TestModification{"uhpm", 0, "", 420, 0, 0, true},
                          TestModification{"utip", 3, "TRIGSTR_006", 0, levels ? 1 : 0, 0}}}}}};
}

// Gives modifications 3 to 7, all on Hpal. The two reals are bit patterns: 0x40A00000 is 5.0 and
// 0x3F000000 is 0.5. The ides string stands alone in the set of flag 1, which makes its flag
// visible in version 3. The object hpea has no sets, so its count is 0 in all three versions.
std::vector<TestObject> CustomObjects(bool levels)
{
    return {TestObject{"Hpal",
                       "H042",
                       {{0,
                         {TestModification{"atp1", 3, "Niveau 1", 0, levels ? 1 : 0, 0},
                          TestModification{"atp1", 3, "Niveau 2", 0, levels ? 2 : 0, 0},
                          TestModification{"acdn", 1, "", 0x40A00000, levels ? 2 : 0, 1},
                          TestModification{"aare", 2, "", 0x3F000000, 0, 2}}},
                        {1, {TestModification{"ides", 3, ""}}}}},
            TestObject{"hpea", "h000", {}}};
}

TEST(ObjectDataTest, EveryVersionAndKindReadsWholeAndWritesTheSameBytes)
{
    for (const Shape& shape : kShapes) {
        for (const std::int32_t version : {1, 2, 3}) {
            SCOPED_TRACE(shape.name + " version " + std::to_string(version));
            const std::string bytes = ObjectFile(
                version, shape.levels, OriginalObjects(shape.levels), CustomObjects(shape.levels));
            const ObjectData data = Read(shape.name, bytes);
            EXPECT_EQ(data.Version(), version);
            EXPECT_EQ(data.Written(), bytes);
            // Asserted rather than expected, as the lines below index into the list; the same
            // holds for the modifications further down.
            ASSERT_EQ(data.Objects().size(), 3u);
            EXPECT_FALSE(data.Objects()[0].custom);
            EXPECT_EQ(data.Objects()[0].Id(), "hfoo");
            EXPECT_TRUE(data.Objects()[1].custom);
            EXPECT_EQ(data.Objects()[1].Id(), "H042");
            EXPECT_EQ(data.Objects()[1].originalId, "Hpal");
            // The count covers all of an object's sets: 4 of flag 0 and 1 of flag 1 in version 3,
            // or the single list of 5 before it.
            EXPECT_EQ(data.Objects()[1].modifications, 5u);
            EXPECT_EQ(data.Objects()[2].modifications, 0u);
            // 3 of hfoo, 5 of Hpal and none of hpea, numbered through both tables without a
            // restart.
            ASSERT_EQ(data.Modifications().size(), 8u);
            EXPECT_EQ(data.Text(0), "Fantassin |cffffcc00d'élite|r");
            EXPECT_EQ(data.Text(2), "TRIGSTR_006");
            EXPECT_EQ(data.Text(4), "Niveau 2");
            EXPECT_EQ(data.Text(7), "");
            EXPECT_EQ(data.Modifications()[1].type, ValueType::Int);
            EXPECT_EQ(data.Modifications()[5].type, ValueType::Real);
            EXPECT_EQ(data.Modifications()[6].type, ValueType::Unreal);
            EXPECT_EQ(data.Modifications()[4].level, shape.levels ? 2 : 0);
            EXPECT_EQ(data.Modifications()[5].column, shape.levels ? 1 : 0);
            // Versions 1 and 2 store no flag, so the reader reports 0 there.
            EXPECT_EQ(data.Modifications()[7].setFlag, version == 3 ? 1 : 0);
        }
    }
}

TEST(ObjectDataTest, OneEditedStringChangesOnlyItsBytes)
{
    for (const Shape& shape : kShapes) {
        for (const std::int32_t version : {1, 2, 3}) {
            SCOPED_TRACE(shape.name + " version " + std::to_string(version));
            const std::string bytes = ObjectFile(
                version, shape.levels, OriginalObjects(shape.levels), CustomObjects(shape.levels));
            ObjectData data = Read(shape.name, bytes);
            // A copy taken before the edit. Its valueBegin and valueEnd are offsets in the bytes
            // that were read, and they enclose the characters without the NUL behind them.
            const Modification mod = data.Modifications()[3];
            const std::string text = "Niveau un, |cff00ff00plus long|r";
            ASSERT_EQ(data.Edit(3, text), std::nullopt);
            EXPECT_TRUE(data.Edited(3));
            // Modification 4 changes the same field, atp1, of the same object; only the index
            // tells the two apart, so an edit keyed by field would be caught here.
            EXPECT_FALSE(data.Edited(4));
            EXPECT_EQ(data.CurrentText(3), text);
            const std::string written = data.Written();
            // The new text is longer than the old, so what follows moves, yet it must be otherwise
            // untouched: no count or offset elsewhere depends on a string's length.
            EXPECT_EQ(written, bytes.substr(0, mod.valueBegin) + text + bytes.substr(mod.valueEnd));
            // What was written reads again, with the new text in its place.
            const ObjectData again = Read(shape.name, written);
            EXPECT_EQ(again.Text(3), text);
            EXPECT_EQ(again.Text(4), "Niveau 2");
            // Editing back to the file's text leaves the file as it was.
            ASSERT_EQ(data.Edit(3, "Niveau 1"), std::nullopt);
            // An edit is judged by comparing with the file's text, not by whether Edit was called.
            EXPECT_FALSE(data.AnyEdited());
            EXPECT_EQ(data.Written(), bytes);
        }
    }
}

// Why an edit was refused; empty when it was made.
std::string EditRefused(ObjectData& data, std::size_t modification, std::string text)
{
    const auto refusal = data.Edit(modification, std::move(text));
    return refusal ? refusal->reason : std::string();
}

TEST(ObjectDataTest, EditsThatWouldBreakTheFileOrTheMapAreRefused)
{
    const std::string bytes = ObjectFile(2, false, OriginalObjects(false), CustomObjects(false));
    ObjectData data = Read("war3map.w3u", bytes);
    // Modification 1 is uhpm, an integer, and is refused even though the text looks like a number.
    EXPECT_EQ(EditRefused(data, 1, "420"), "cette valeur n'est pas une chaîne");
    // The length is given because a plain literal would end at the NUL. It counts bytes: 5 for
    // "avant", 1 for the NUL and 6 for "après", whose è takes two in UTF-8.
    EXPECT_EQ(EditRefused(data, 0, std::string("avant\0après", 12)),
              "un octet nul y finirait la chaîne");
    EXPECT_EQ(EditRefused(data, 0, std::string(1024, 'x')),
              "1024 octets : le jeu ne charge pas une carte dont une chaîne en ligne "
              "atteint 1 024 octets");
    // The longest string accepted, one byte below the limit just refused.
    EXPECT_EQ(data.Edit(0, std::string(1023, 'x')), std::nullopt);
    // Text still gives the file's own string after an edit, while CurrentText gives the new one;
    // the size therefore changes by 1023 less the old length. The refused edits before it left no
    // trace.
    EXPECT_EQ(data.Written().size(), bytes.size() - data.Text(0).size() + 1023);
}

TEST(ObjectDataTest, AFileCutShortAnywhereIsRefusedWhereItStops)
{
    for (const Shape& shape : {kShapes[0], kShapes[4]}) {
        for (const std::int32_t version : {2, 3}) {
            const std::string bytes = ObjectFile(
                version, shape.levels, OriginalObjects(shape.levels), CustomObjects(shape.levels));
            // Covers each proper prefix, from the empty file to the one that lacks only its last
            // byte.
            for (std::size_t size = 0; size < bytes.size(); ++size) {
                SCOPED_TRACE(shape.name + " version " + std::to_string(version) + " cut at " +
                             std::to_string(size));
                const auto refusal = Refusal(shape.name, bytes.substr(0, size));
                ASSERT_TRUE(refusal.has_value());
                // The offset may lie before the cut, since a value that does not fit can be
                // reported where it begins, but it must not point past the bytes given.
                EXPECT_LE(refusal->offset, size);
                EXPECT_EQ(refusal->file, shape.name);
            }
        }
    }
}

TEST(ObjectDataTest, RefusalsNameTheByteAndTheReason)
{
    // The unterminated string: a version-2 ability file whose last string has no NUL.
    MapFileWriter cut;
    // Ten values of four bytes each, level 1 and column 0 included as this is an ability file, so
    // the string's text begins at byte 40.
    cut.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(1).Id("aub1").Int(3).Int(1).Int(0);
    const std::size_t stringAt = cut.Size();
    std::string bytes = cut.Bytes() + std::string(1200, 'a');
    ASSERT_EQ(stringAt, 40u);
    auto refusal = Refusal("war3map.w3a", bytes);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(Describe(*refusal), "war3map.w3a : octet 40 : la chaîne n'a pas de fin : le fichier "
                                  "s'arrête avant son octet nul");

    struct Case
    {
        const char* name;
        std::string bytes;
        // Where the offending value begins, not where reading stopped after it.
        std::size_t offset;
        std::string reason;
    };
    MapFileWriter unknownType;
    // The type is the seventh four-byte value, hence offset 24; the rest of the modification is
    // well formed, so only the type can be at fault.
    unknownType.Int(2).Int(1).Id("hfoo").Int(0).Int(1).Id("unam").Int(7).Text("x").Int(0).Int(0);
    MapFileWriter trailing;
    // Version and two empty tables make a complete file of 12 bytes, and the three zeros start
    // right after it.
    trailing.Int(2).Int(0).Int(0).Zeros(3);
    MapFileWriter manyModifications;
    // Seven values precede the count of 1000, which puts it at byte 28. The field, type and end
    // token of a modification alone take 12 bytes, so the 20 left cannot hold two.
    manyModifications.Int(3).Int(0).Int(1).Id("hfoo").Id("h000").Int(1).Int(0).Int(1000).Zeros(20);
    // Counts are checked against the bytes left before anything is read for them. An object takes
    // at least 12 bytes, two ids and a count, so 120 bytes hold at most 10 and a count of 500000
    // is refused at the count itself.
    const std::vector<Case> cases = {
        {"a version that is none of 1, 2, 3", MapFileWriter().Int(4).Int(0).Int(0).Bytes(), 0,
         "version 4 inconnue (1, 2 ou 3 attendue)"},
        {"more objects than the bytes left can hold",
         MapFileWriter().Int(2).Int(500000).Zeros(120).Bytes(), 4,
         "le nombre d'objets du jeu modifiés annonce 500 000 ; 120 octets restent, de quoi en "
         "tenir au plus 10"},
        {"a negative count", MapFileWriter().Int(2).Int(-1).Bytes(), 4,
         "le nombre d'objets du jeu modifiés est négatif (-1)"},
        {"more modifications than the bytes left", manyModifications.Bytes(), 28,
         "le nombre de modifications annonce 1 000 ; 20 octets restent, de quoi en tenir au plus "
         "1"},
        {"an unknown type", unknownType.Bytes(), 24,
         "type de valeur 7 inconnu (0 entier, 1 et 2 réels, 3 chaîne)"},
        {"bytes after the last object", trailing.Bytes(), 12,
         "3 octets suivent le dernier objet : ce n'est pas la forme attendue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases are read as a unit file, so none of them has level or column.
        refusal = Refusal("war3map.w3u", c.bytes);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->offset, c.offset);
        EXPECT_EQ(refusal->reason, c.reason);
    }
    // Figures are grouped in threes from the right, and a number below a thousand gets no
    // separator.
    EXPECT_EQ(GroupedFigures(1204), "1 204");
    EXPECT_EQ(GroupedFigures(12000000), "12 000 000");
    EXPECT_EQ(GroupedFigures(999), "999");
}

TEST(ObjectDataTest, TheOffsetOfARefusalPastAThousandIsGrouped)
{
    // 100 original objects of twelve bytes, then the custom table's count past the bytes.
    MapFileWriter out;
    out.Int(2).Int(100);
    for (int i = 0; i < 100; ++i) {
        out.Id("hfoo").Int(0).Int(0);
    }
    // The custom count starts at 8 + 100 * 12 = 1208 and is the file's last value, so it promises
    // three objects with 0 bytes left.
    out.Int(3);
    ASSERT_EQ(out.Size(), 1212u);
    const auto refusal = Refusal("war3map.w3u", out.Bytes());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(Describe(*refusal), "war3map.w3u : octet 1 208 : le nombre d'objets de la carte "
                                  "annonce 3 ; 0 octet reste, de quoi en tenir au plus 0");
}

TEST(ObjectDataTest, VersionThreeSetsAreReadAsSetsNotAsTwoIntegers)
{
    // Two sets: read as "two integers then the modifications", the second set's count and
    // modifications would be taken for the next object, and the file would not read to its end.
    const TestObject object{
        "hfoo",
        "h001",
        {{0, {TestModification{"unam", 3, "Premier"}}},
         {1, {TestModification{"utip", 3, "Second"}, TestModification{"utub", 3, "Troisième"}}}}};
    // The same object twice: if the first were read with the wrong length, the second would start
    // at the wrong byte.
    const std::string bytes = ObjectFile(3, false, {}, {object, object});
    const ObjectData data = Read("war3map.w3u", bytes);
    ASSERT_EQ(data.Objects().size(), 2u);
    EXPECT_EQ(data.Objects()[1].modifications, 3u);
    // Each object has 1 + 2 modifications, so index 5 is the last one of the second object, in its
    // set of flag 1.
    EXPECT_EQ(data.Text(5), "Troisième");
    EXPECT_EQ(data.Modifications()[5].setFlag, 1);
    EXPECT_EQ(data.Written(), bytes);
}

TEST(ObjectFieldsTest, EachFieldHasItsKindLevelAndPlace)
{
    // One expected row of the field table. The file name stands for the kind, so rows of war3map
    // and war3mapSkin files also check that both names lead to the same fields.
    struct Case
    {
        const char* file;
        const char* id;
        const char* name;
        TextKind kind;
        bool perLevel;
        bool editorOnly;
    };
    const std::vector<Case> cases = {
        {"war3map.w3u", "unam", "Name", TextKind::Name, false, false},
        {"war3map.w3u", "utub", "Ubertip", TextKind::Tooltip, false, false},
        {"war3map.w3t", "ides", "Description", TextKind::Tooltip, false, false},
        {"war3map.w3u", "uhot", "Hotkey", TextKind::Hotkey, false, false},
        {"war3map.w3u", "ucun", "Casterupgradename", TextKind::Name, false, false},
        {"war3map.w3u", "ucut", "Casterupgradetip", TextKind::Tooltip, false, false},
        {"war3map.w3u", "unsf", "EditorSuffix", TextKind::Fragment, false, true},
        {"war3map.w3a", "aub1", "Ubertip", TextKind::Tooltip, true, false},
        {"war3map.w3a", "auu1", "Unubertip", TextKind::Tooltip, true, false},
        {"war3map.w3a", "arut", "Researchubertip", TextKind::Tooltip, false, false},
        {"war3map.w3a", "arhk", "Researchhotkey", TextKind::Hotkey, false, false},
        {"war3map.w3h", "fube", "Buffubertip", TextKind::Tooltip, false, false},
        {"war3map.w3h", "fnam", "EditorName", TextKind::Name, false, true},
        {"war3map.w3q", "gtp1", "Tip", TextKind::TooltipTitle, true, false},
        {"war3map.w3b", "bnam", "Name", TextKind::Name, false, false},
        {"war3map.w3d", "dnam", "Name", TextKind::Name, false, true},
        {"war3mapSkin.w3a", "atp1", "Tip", TextKind::TooltipTitle, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.id);
        const ObjectField* field = FieldOfId(*ObjectFileKindOfName(c.file), c.id);
        // A missing field ends the test here, before the pointer is used.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->name, c.name);
        EXPECT_EQ(field->kind, c.kind);
        EXPECT_EQ(field->perLevel, c.perLevel);
        EXPECT_EQ(field->editorOnly, c.editorOnly);
    }
    // Models, icons and a field of another kind of file hold no text.
    EXPECT_EQ(FieldOfId(ObjectFileKind::Units, "umdl"), nullptr);
    // The same id is found for abilities above: the lookup needs both kind and id, and an id from
    // another kind gives null.
    EXPECT_EQ(FieldOfId(ObjectFileKind::Units, "atp1"), nullptr);
    EXPECT_EQ(FieldOfId(ObjectFileKind::Abilities, "utip"), nullptr);
    EXPECT_EQ(ObjectFileKindOfName("war3map.wts"), std::nullopt);
    // Folders and letter case play no part in recognizing a name.
    EXPECT_EQ(ObjectFileKindOfName("Maps/X/WAR3MAPSKIN.W3Q"), ObjectFileKind::Upgrades);
}

TEST(ObjectFieldsTest, TheTableAgreesWithTheCommentsKindsWhereBothKnowAField)
{
    // Keyed by kind and id together, so two kinds may share an id but one kind may not list it
    // twice.
    std::set<std::pair<ObjectFileKind, std::string_view>> seen;
    for (const ObjectField& field : ObjectFields()) {
        SCOPED_TRACE(std::string(field.id));
        EXPECT_TRUE(seen.insert({field.file, field.id}).second) << "twice in the table";
        // KindOfField goes by the field's name alone and may not know it; such fields are skipped
        // rather than failed.
        if (const auto commented = KindOfField(field.name)) {
            EXPECT_EQ(*commented, field.kind);
        }
        // Checked in one direction only: the table may mark further fields as editor-only that
        // EditorOnlyField does not report.
        if (EditorOnlyField(field.name)) {
            EXPECT_TRUE(field.editorOnly);
        }
    }
}

} // namespace
} // namespace tintomat
