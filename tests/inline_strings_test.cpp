// The rows of a map's inline strings: only text is listed, an object's string is edited and
// checked again as the game reads its new text, the edited object file alone is handed back to
// be written, every other byte as it was; a script's literal is refused.
#include "map_file_writer.h"
#include "mapuses/inline_strings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tintomat {
namespace {

std::string Abilities(const std::string& tip)
{
    testing::MapFileWriter abilities;
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    abilities.Id("atp1").Int(3).Int(2).Int(0).Text(tip).Int(0);
    abilities.Id("aart").Int(3).Int(0).Int(0).Text("icone.blp").Int(0);
    abilities.Id("anam").Int(3).Int(0).Int(0).Text("TRIGSTR_004").Int(0);
    return abilities.Bytes();
}

std::string Units(const std::string& name)
{
    testing::MapFileWriter units;
    units.Int(2).Int(1).Id("hfoo").Zeros(4).Int(1);
    units.Id("unam").Int(3).Text(name).Int(0);
    units.Int(0);
    return units.Bytes();
}

const std::string kScript =
    "function main takes nothing returns nothing\n"
    "    call DisplayTextToForce(GetPlayersAll(), \"Bonjour |cffff0000a\")\n"
    "    call SetUnitAnimation(u, \"attack\")\n"
    "endfunction\n";

std::unique_ptr<MapFolderData> Gathered(const std::map<std::string, std::string>& files)
{
    return GatherMapData({[&files](const char* name, std::vector<std::string>&) {
                              const auto found = files.find(name);
                              return found == files.end() ? std::nullopt
                                                          : std::optional(found->second);
                          },
                          [](const char* name) { return std::string(name); }});
}

// What the placeholders' checks read of each use: a listed string's edit, and an unlisted
// use as its file holds it, whether a listed row follows it or none does (the animation's
// name, the last use).
TEST(InlineStringsTest, EachUseIsReadByItsIndexAsTheRowsHoldIt)
{
    const auto data = Gathered({{"war3map.w3a", Abilities("Boule |cffff0000rouge")},
                                {"war3map.w3u", Units("Fantassin")},
                                {"war3map.j", kScript}});
    InlineStrings strings(*data);
    ASSERT_EQ(strings.Edit(1, "Boule de feu"), std::nullopt);
    const std::vector<StringUse>& uses = data->uses.Uses();
    const auto useOf = [&uses](std::string_view text) {
        return static_cast<std::size_t>(
            std::find_if(uses.begin(), uses.end(),
                         [text](const StringUse& use) { return use.text == text; }) -
            uses.begin());
    };
    EXPECT_EQ(strings.CurrentTextOfUse(useOf("Boule |cffff0000rouge")), "Boule de feu");
    EXPECT_EQ(strings.CurrentTextOfUse(useOf("Fantassin")), "Fantassin");
    // Each unlisted use as its file holds it, those a listed row follows as well.
    std::size_t unlistedBeforeARow = 0;
    for (std::size_t use = 0; use < uses.size(); ++use) {
        if (!ListedInline(uses[use])) {
            EXPECT_EQ(strings.CurrentTextOfUse(use), uses[use].text) << use;
            unlistedBeforeARow += use < useOf("Bonjour |cffff0000a") ? 1 : 0;
        }
    }
    EXPECT_GT(unlistedBeforeARow, 0u);
    ASSERT_EQ(useOf("attack"), uses.size() - 1);
    EXPECT_EQ(strings.CurrentTextOfUse(useOf("attack")), "attack");
}

TEST(InlineStringsTest, AnObjectsStringIsEditedCheckedAndWrittenAloneByteForByte)
{
    const auto data = Gathered({{"war3map.w3a", Abilities("Boule |cffff0000rouge")},
                                {"war3map.w3u", Units("Fantassin")},
                                {"war3map.j", kScript}});
    ASSERT_TRUE(data->refusals.empty());
    InlineStrings strings(*data);
    // The Tip, the footman's name and the message: not the icon, the reference or the
    // animation's name.
    ASSERT_EQ(strings.Size(), 3u);
    EXPECT_EQ(strings.Use(0).place.file, "war3map.w3u");
    EXPECT_EQ(strings.Use(1).place.field, "Tip");
    EXPECT_EQ(strings.Use(2).place.call, "DisplayTextToForce");
    const std::size_t tip = *strings.RowNamed("war3map.w3a:A000:Tip:2");
    EXPECT_EQ(tip, 1u);
    EXPECT_EQ(strings.RowNamed("war3map.w3a:A000:atp1:2"), tip);
    EXPECT_EQ(strings.RowNamed("war3map.w3a:A000:Tip:3"), std::nullopt);
    EXPECT_EQ(strings.Counts(tip), (std::array<std::size_t, 3>{0, 0, 1}));
    EXPECT_EQ(strings.Counts(2), (std::array<std::size_t, 3>{0, 0, 1}));

    EXPECT_EQ(strings.Edit(tip, "Boule de |cffffcc00f|reu"), std::nullopt);
    EXPECT_TRUE(strings.Edited(tip));
    EXPECT_EQ(strings.CurrentText(tip), "Boule de |cffffcc00f|reu");
    EXPECT_EQ(strings.Counts(tip), (std::array<std::size_t, 3>{0, 0, 0}));
    const std::vector<MapFileBytes> files = strings.EditedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "war3map.w3a");
    EXPECT_EQ(files[0].bytes, Abilities("Boule de |cffffcc00f|reu"));
    // What the file must hold still when it is replaced: its bytes as read.
    const std::vector<MapFileBytes> read = strings.ReadFiles();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "war3map.w3a");
    EXPECT_EQ(read[0].bytes, Abilities("Boule |cffff0000rouge"));

    // Past the game's limit, or a NUL: refused, the edit as it was.
    EXPECT_NE(strings.Edit(tip, std::string(1024, 'x')), std::nullopt);
    EXPECT_NE(strings.Edit(tip, std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(strings.CurrentText(tip), "Boule de |cffffcc00f|reu");
    // An edit's problems are its new text's.
    EXPECT_EQ(strings.Edit(tip, "Boule |cffff0000"), std::nullopt);
    EXPECT_EQ(strings.Counts(tip), (std::array<std::size_t, 3>{0, 0, 1}));
    EXPECT_NE(strings.Problems(tip)[0].message.find("war3map.w3a : A000, Tip, niveau 2"),
              std::string::npos);
    // Its own text again: nothing left to write.
    EXPECT_EQ(strings.Edit(tip, "Boule |cffff0000rouge"), std::nullopt);
    EXPECT_FALSE(strings.AnyEdited());
    EXPECT_TRUE(strings.EditedFiles().empty());
    EXPECT_TRUE(strings.ReadFiles().empty());

    // The script is read, never written.
    EXPECT_FALSE(strings.Editable(2));
    const std::optional<Refusal> script = strings.Edit(2, "Salut");
    ASSERT_NE(script, std::nullopt);
    EXPECT_NE(script->reason.find("jamais réécrits"), std::string::npos);
    EXPECT_FALSE(strings.AnyEdited());
}

} // namespace
} // namespace tintomat
