#include "object_data.h"

#include "mapbytes/byte_reader.h"
#include "wording/french_count.h"

#include <cstring>

namespace tintomat {

namespace {

// The fewest bytes each piece can take, which bounds every count before it is believed: an
// object's two ids and its count (of modifications, or of sets in version 3); a set's flag and
// count; a modification's field, type, [level, column,] the shortest value (an empty string's
// NUL) and its end token.
constexpr std::size_t kLeastObjectBytes = 12;
constexpr std::size_t kLeastSetBytes = 8;
constexpr std::size_t kLeastModificationBytes = 13;
constexpr std::size_t kLevelBytes = 8;

std::string_view TableWord(bool custom)
{
    return custom ? "le nombre d'objets de la carte" : "le nombre d'objets du jeu modifiés";
}

} // namespace

// The layout, all integers little-endian 32-bit and ids four bytes:
//   int version; then the original table and the custom table, each `int count` and its objects;
//   an object: id original, id new, then
//     versions 1 and 2: int modifications, and that many modifications;
//     version 3 (game 1.33 on): int sets, then per set `int flag`, `int modifications` and that
//     many modifications;
//   a modification: id field, int type (0 int, 1 real, 2 unreal, 3 string), in files with levels
//   int level and int data column, then the value (four bytes, or a NUL-terminated string) and a
//   four-byte end token (zero or the object's id), kept as it is.
// Version 3's sets per object are as the public facts gathered in the team's notes on map files
// (MAPFILES.md) describe them: that reading consumed
// every byte of six version-3 files of public map tools' test data (up to a 167 KB unit file of
// 464 objects) and of seven version-2 files of a real map; public readers describe version 3 as
// two new integers per object, which is the same bytes for the one set with flag 0 that editors
// write. The tests write files in each shape (no set, one set, several sets of flags 0 and 1,
// versions 1 and 2 without sets) and read back every byte; a version-3 file read the other way
// would leave bytes behind or run out, and is refused rather than half-read.
std::variant<ObjectData, ReadFailure> ObjectData::Read(std::string fileName, ObjectFileKind kind,
                                                       std::string bytes)
{
    ObjectData data;
    data.fileName_ = std::move(fileName);
    data.kind_ = kind;
    data.file_ = std::move(bytes);
    const bool levels = HasLevels(kind);
    const std::size_t leastModification = kLeastModificationBytes + (levels ? kLevelBytes : 0);

    ByteReader in(data.fileName_, data.file_);
    const auto version = in.Int32("la version");
    if (!version) {
        return *in.Failure();
    }
    if (*version < 1 || *version > 3) {
        in.Fail(0, "version " + std::to_string(*version) + " inconnue (1, 2 ou 3 attendue)");
        return *in.Failure();
    }
    data.version_ = *version;

    auto readModifications = [&](std::size_t objectIndex, std::int32_t setFlag) {
        const auto count = in.Count("le nombre de modifications", leastModification);
        for (std::size_t i = 0; count && i < *count && !in.Failed(); ++i) {
            Modification mod;
            mod.object = objectIndex;
            mod.setFlag = setFlag;
            mod.begin = in.Offset();
            const auto field = in.Four("l'identifiant du champ");
            const std::size_t typeAt = in.Offset();
            const auto type = in.Int32("le type de la valeur");
            if (!type) {
                return;
            }
            if (*type < 0 || *type > 3) {
                in.Fail(typeAt, "type de valeur " + std::to_string(*type) +
                                    " inconnu (0 entier, 1 et 2 réels, 3 chaîne)");
                return;
            }
            mod.field = std::string(*field);
            mod.type = static_cast<ValueType>(*type);
            if (levels) {
                const auto level = in.Int32("le niveau");
                const auto column = in.Int32("la colonne de données");
                if (!column) {
                    return;
                }
                mod.level = *level;
                mod.column = *column;
            }
            mod.valueBegin = in.Offset();
            if (mod.type == ValueType::String) {
                const auto text = in.Text("la chaîne");
                if (!text) {
                    return;
                }
                mod.valueEnd = mod.valueBegin + text->size();
            } else {
                if (!in.Four("la valeur")) {
                    return;
                }
                mod.valueEnd = in.Offset();
            }
            if (!in.Four("la marque de fin de la modification")) {
                return;
            }
            data.modifications_.push_back(std::move(mod));
            ++data.objects_[objectIndex].modifications;
        }
    };

    for (const bool custom : {false, true}) {
        const auto count = in.Count(TableWord(custom), kLeastObjectBytes);
        for (std::size_t i = 0; count && i < *count && !in.Failed(); ++i) {
            ObjectEntry object;
            object.custom = custom;
            object.begin = in.Offset();
            const auto original = in.Four("l'identifiant d'origine");
            const auto made = in.Four("le nouvel identifiant");
            if (!made) {
                break;
            }
            object.originalId = std::string(*original);
            object.newId = std::string(*made);
            object.firstModification = data.modifications_.size();
            data.objects_.push_back(std::move(object));
            const std::size_t index = data.objects_.size() - 1;
            if (data.version_ < 3) {
                readModifications(index, 0);
                continue;
            }
            const auto sets = in.Count("le nombre de jeux de modifications", kLeastSetBytes);
            for (std::size_t s = 0; sets && s < *sets && !in.Failed(); ++s) {
                const auto flag = in.Int32("l'indicateur du jeu de modifications");
                if (flag) {
                    readModifications(index, *flag);
                }
            }
        }
        if (in.Failed()) {
            return *in.Failure();
        }
    }
    if (!in.AtEnd()) {
        in.Fail(in.Offset(), CountOf(in.Left(), "octet suit", "octets suivent") +
                                 " le dernier objet : ce n'est pas la forme attendue");
        return *in.Failure();
    }
    return data;
}

std::string_view ObjectData::Text(std::size_t modification) const
{
    const Modification& mod = modifications_.at(modification);
    if (mod.type != ValueType::String) {
        return {};
    }
    return std::string_view(file_).substr(mod.valueBegin, mod.valueEnd - mod.valueBegin);
}

std::string_view ObjectData::CurrentText(std::size_t modification) const
{
    const auto edit = edits_.find(modification);
    return edit != edits_.end() ? std::string_view(edit->second) : Text(modification);
}

std::optional<Refusal> ObjectData::Edit(std::size_t modification, std::string text)
{
    if (modification >= modifications_.size() ||
        modifications_[modification].type != ValueType::String) {
        return Refusal{"cette valeur n'est pas une chaîne"};
    }
    if (text.find('\0') != std::string::npos) {
        return Refusal{"un octet nul y finirait la chaîne"};
    }
    if (text.size() > kInlineStringLimit) {
        return Refusal{CountOf(text.size(), "octet", "octets") +
                       " : le jeu ne charge pas une carte dont une chaîne en ligne atteint 1 024 "
                       "octets"};
    }
    if (text == Text(modification)) {
        edits_.erase(modification);
    } else {
        edits_[modification] = std::move(text);
    }
    return std::nullopt;
}

std::string ObjectData::Written() const
{
    std::string out;
    out.reserve(file_.size());
    std::size_t copied = 0;
    for (const auto& [index, text] : edits_) {
        const Modification& mod = modifications_[index];
        out.append(file_, copied, mod.valueBegin - copied);
        out += text;
        copied = mod.valueEnd;
    }
    out.append(file_, copied, std::string::npos);
    return out;
}

} // namespace tintomat
