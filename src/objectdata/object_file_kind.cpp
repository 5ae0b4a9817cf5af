/*
 * Recognises an object file by the extension of its name, ignoring case, and tells which kinds
 * carry levels. The name alone decides; no file is opened.
 */
#include "object_file_kind.h"

#include <array>
#include <cctype>

namespace tintomat {

namespace {

struct KindName
{
    std::string_view extension;
    ObjectFileKind kind;
};

constexpr std::array kKinds = {
    KindName{"w3u", ObjectFileKind::Units},         KindName{"w3t", ObjectFileKind::Items},
    KindName{"w3b", ObjectFileKind::Destructibles}, KindName{"w3d", ObjectFileKind::Doodads},
    KindName{"w3a", ObjectFileKind::Abilities},     KindName{"w3h", ObjectFileKind::Buffs},
    KindName{"w3q", ObjectFileKind::Upgrades},
};

// The casts matter: std::tolower is undefined for a negative char, which a byte from 0x80 up can
// be.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<ObjectFileKind> ObjectFileKindOfName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    // For "war3map.w3a" the dot is at 7 and the extension is "w3a". A name that ends in a dot
    // gives an empty extension, which matches no entry.
    const std::string_view extension = name.substr(dot + 1);
    for (const KindName& known : kKinds) {
        if (SameLetters(known.extension, extension)) {
            return known.kind;
        }
    }
    return std::nullopt;
}

// ObjectData::Read takes eight more bytes per modification when this is true, so a wrong answer
// would misplace everything read after them.
bool HasLevels(ObjectFileKind kind)
{
    return kind == ObjectFileKind::Abilities || kind == ObjectFileKind::Doodads ||
           kind == ObjectFileKind::Upgrades;
}

} // namespace tintomat
