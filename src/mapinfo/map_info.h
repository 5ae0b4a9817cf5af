#pragma once

#include "gamerules/text_kinds.h"
#include "mapbytes/read_failure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintomat {

// Which text of the map's info a string is.
enum class InfoField
{
    MapName,
    Author,
    Description,
    RecommendedPlayers,
    LoadingText,
    LoadingTitle,
    LoadingSubtitle,
    PrologueText,
    PrologueTitle,
    PrologueSubtitle,
    PlayerName, // InfoString::index: the player's slot, from 0
    ForceName,  // InfoString::index: the force's rank in the file, from 0
};

struct InfoString
{
    InfoField field;
    std::size_t index = 0;
    std::string_view text;  // views the file given to ReadMapInfo
    std::size_t offset = 0; // its first byte in the file
};

// The French name of a string's field, as a place names it: "nom de la carte", "joueur 3 : nom",
// "force 1 : nom" (players and forces counted from 1).
std::string InfoFieldName(const InfoString& string);

// The kind of text of a field: names and titles the default and Name, long texts Tooltip.
TextKind KindOfInfoField(InfoField field);

// The most bytes of a field's text the game keeps, as the format descriptions give them (their
// buffers' sizes, the final NUL included, but for the players' and forces' names, which are cut to
// 96 bytes): the rest of a longer text is cut.
std::size_t InfoFieldBytesKept(InfoField field);

struct MapInfo
{
    std::int32_t version = 0;
    std::vector<InfoString> strings; // in the file's order
};

// Reads the info of format versions 18 (Reign of Chaos) to 33 (game 2.0.3), the layout of each
// from the public format descriptions (the community's W3X file-format texts and its map
// information page of versions 0 to 33): everything up to the forces is read, what follows
// (upgrades, techs, random tables) is left unread as it holds no text. The players and the forces
// are optional, as the game reads them: the file may end before either count. Refused with its
// place when it does not read or its version is not one of those.
std::variant<MapInfo, ReadFailure> ReadMapInfo(std::string_view fileName, std::string_view bytes);

} // namespace tintomat
