#pragma once

#include "mapuses/string_uses.h"

#include <string>

namespace tintomat {

// A place as JSON, its keys those of the listing's columns: {"ou":"objet","fichier":
// "war3map.w3a","objet":"A000","champ":"Tip","id":"atp1","niveau":1,"genre":"titre-infobulle",
// "editeur":false}; a script's place with "ligne", "colonne" and "appel", an info's with "champ".
void AppendPlaceJson(std::string& out, const StringPlace& place);

// "[{…},{…}]": each use's place, in the order the map's files give them.
void AppendUsesJson(std::string& out, const std::vector<const StringUse*>& uses);

} // namespace tintomat
