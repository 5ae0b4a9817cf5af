// A map's info read for its texts: each format version's layout, the players and forces, and a
// file that does not read refused with its place.
#include "map_file_writer.h"
#include "mapinfo/map_info.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace tintomat {
namespace {

using testing::MapFileWriter;

// Builds info files in memory, gives them to `ReadMapInfo` and checks which side of the returned
// variant comes back: a `MapInfo` with its strings, or a `ReadFailure` with an offset and a
// reason. `InfoFile` writes the fields in file order and adds those that depend on the version.
// `InfoShape` tells it where to stop, so that the same layout serves for whole files, for files
// ending early and as a valid start to which bad bytes are added.
struct InfoShape
{
    // When false the file ends before the players' count, and `forces` has no effect.
    bool players = true;
    bool forces = true;
};

// An info file of format `v` as the editors write it, with texts naming their fields.
std::string InfoFile(std::int32_t v, InfoShape shape = {})
{
    MapFileWriter out;
    out.Int(v).Int(7).Int(6116);
    if (v >= 27) {
        out.Int(1).Int(33).Int(0).Int(19000);
    }
    out.Text("TRIGSTR_001").Text("Auteur").Text("TRIGSTR_0003").Text("1-4");
    out.Zeros(32).Int(2).Int(2).Int(6).Int(6).Int(84).Int(84).Int(0x8000).Byte('L');
    out.Int(-1);
    // Versions 18 and 19 lack this text. The reader must step over it where it is present, since
    // it is not among the strings expected.
    if (v != 18 && v != 19) {
        out.Text("chargement.blp");
    }
    out.Text("Texte de chargement").Text("Titre").Text("Sous-titre");
    out.Int(0);
    if (v != 18 && v != 19) {
        out.Text("");
    }
    // The empty third text is the prologue's subtitle, which is still listed, with nothing after
    // its equals sign.
    out.Text("Prologue").Text("Titre du prologue").Text("");
    if (v >= 19) {
        out.Int(0).Zeros(12).Int(-1);
    }
    // From here the additions are cumulative and their order matters: one field missed or
    // misplaced shifts all that follows, and the players' names would be read from the wrong
    // bytes.
    if (v >= 21) {
        out.Id("RAhr");
    }
    if (v >= 22) {
        out.Text("Lake");
    }
    if (v >= 23) {
        out.Byte('L');
    }
    if (v >= 25) {
        out.Int(-1);
    }
    if (v >= 28) {
        out.Int(1);
    }
    if (v >= 29) {
        out.Int(3);
    }
    if (v >= 30) {
        out.Int(1);
    }
    if (v >= 32) {
        out.Int(1650).Int(3000);
    }
    if (v >= 33) {
        out.Int(1250);
    }
    if (!shape.players) {
        return out.Bytes();
    }
    out.Int(2);
    // Slots count from 0 and the field names from 1: slot 0 is expected as "joueur 1", slot 5 as
    // "joueur 6".
    for (const auto& [slot, name] : {std::pair{0, "TRIGSTR_010"}, std::pair{5, "Rouge à lèvres"}}) {
        out.Int(slot).Int(1).Int(2).Int(1).Text(name).Zeros(8).Int(0).Int(0);
        // These 8 bytes raise the smallest player record, one with an empty name, from 33 bytes to
        // 41.
        if (v >= 31) {
            out.Int(0).Int(0);
        }
    }
    if (!shape.forces) {
        return out.Bytes();
    }
    out.Int(1).Int(3).Int(0x21).Text("Force de l'aube");
    // What follows holds no text: upgrades, techs and the random tables, left unread.
    out.Int(0).Int(0).Int(0);
    if (v >= 24) {
        out.Int(0);
    }
    return out.Bytes();
}

TEST(MapInfoTest, EachVersionsTextsAreReadByTheirFields)
{
    // Not every version is listed: what begins at 21 and 22 is first met at 23, and what begins at
    // 24 is first met at 25.
    for (const std::int32_t v : {18, 19, 20, 23, 25, 27, 28, 29, 30, 31, 32, 33}) {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string bytes = InfoFile(v);
        auto read = ReadMapInfo("war3map.w3i", bytes);
        // The streamed part is evaluated only when the assertion fails, so `std::get<ReadFailure>`
        // does not throw on a good read.
        ASSERT_TRUE(std::holds_alternative<MapInfo>(read)) << Describe(std::get<ReadFailure>(read));
        const MapInfo& info = std::get<MapInfo>(read);
        EXPECT_EQ(info.version, v);
        std::vector<std::string> seen;
        for (const InfoString& string : info.strings) {
            seen.push_back(InfoFieldName(string) + " = " + std::string(string.text));
            // The offset is that of the text's first byte in the whole file, and the length leaves
            // out the closing NUL.
            EXPECT_EQ(bytes.substr(string.offset, string.text.size()), string.text);
        }
        // One list serves all versions, in file order. Texts such as "chargement.blp" and "Lake"
        // must not appear in it.
        EXPECT_EQ(seen, (std::vector<std::string>{
                            "nom de la carte = TRIGSTR_001",
                            "auteur = Auteur",
                            "description = TRIGSTR_0003",
                            "joueurs conseillés = 1-4",
                            "écran de chargement : texte = Texte de chargement",
                            "écran de chargement : titre = Titre",
                            "écran de chargement : sous-titre = Sous-titre",
                            "prologue : texte = Prologue",
                            "prologue : titre = Titre du prologue",
                            "prologue : sous-titre = ",
                            "joueur 1 : nom = TRIGSTR_010",
                            "joueur 6 : nom = Rouge à lèvres",
                            "force 1 : nom = Force de l'aube",
                        }));
    }
}

TEST(MapInfoTest, PlayersAndForcesMayBeAbsentAsTheGameReadsThem)
{
    for (const InfoShape shape : {InfoShape{false, false}, InfoShape{true, false}}) {
        auto read = ReadMapInfo("war3map.w3i", InfoFile(31, shape));
        ASSERT_TRUE(std::holds_alternative<MapInfo>(read)) << Describe(std::get<ReadFailure>(read));
        // Ten strings come before the players: four for the map, three for the loading screen,
        // three for the prologue. The two names make twelve.
        EXPECT_EQ(std::get<MapInfo>(read).strings.size(), shape.players ? 12u : 10u);
    }
}

TEST(MapInfoTest, AFileThatDoesNotReadIsRefusedWithItsPlace)
{
    // Cut anywhere before the players' count: refused at or before the cut.
    const std::string bytes = InfoFile(25, {false, false});
    // Starts with the empty file and stops one byte short of the whole. The last cuts fall inside
    // the final integer, so a missing players' count is accepted only when everything before it is
    // complete.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE("cut at " + std::to_string(size));
        auto read = ReadMapInfo("war3map.w3i", bytes.substr(0, size));
        ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
        EXPECT_LE(std::get<ReadFailure>(read).offset, size);
    }
    // Four bytes are enough: the version is refused at its own offset, 0, before the lack of any
    // other field is noticed.
    auto read = ReadMapInfo("war3map.w3i", MapFileWriter().Int(34).Bytes());
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(Describe(std::get<ReadFailure>(read)),
              "war3map.w3i : octet 0 : version 34 inconnue (18 à 33 attendue)");
    // A players' count the bytes left cannot hold.
    std::string players = InfoFile(31, {false, false});
    // Taken before the count is appended, so it is the offset of the count itself, where the
    // failure must point, and not where the bytes run out.
    const std::size_t countAt = players.size();
    players += MapFileWriter().Int(1000).Zeros(100).Bytes();
    read = ReadMapInfo("war3map.w3i", players);
    ASSERT_TRUE(std::holds_alternative<ReadFailure>(read));
    EXPECT_EQ(std::get<ReadFailure>(read).offset, countAt);
    // In version 31 a player takes at least 16 + 1 + 8 + 8 + 8 = 41 bytes, the 1 being the NUL of
    // an empty name, so 100 bytes hold at most 2.
    EXPECT_EQ(
        std::get<ReadFailure>(read).reason,
        "le nombre de joueurs annonce 1 000 ; 100 octets restent, de quoi en tenir au plus 2");
}

TEST(MapInfoTest, FieldsHaveTheirKindsAndTheBytesTheGameKeeps)
{
    EXPECT_EQ(KindOfInfoField(InfoField::MapName), TextKind::Name);
    EXPECT_EQ(KindOfInfoField(InfoField::LoadingText), TextKind::Tooltip);
    // The limit depends on the field: a map's name and a player's name do not keep the same number
    // of bytes.
    EXPECT_EQ(InfoFieldBytesKept(InfoField::MapName), 108u);
    EXPECT_EQ(InfoFieldBytesKept(InfoField::PlayerName), 96u);
}

} // namespace
} // namespace tintomat
