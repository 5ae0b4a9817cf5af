#include "object_file_kind.h"

#include <array>
#include <cctype>

namespace tintomat {

namespace {

struct KindName
{
    std::string_view extension;
    ObjectFileKind kind;
    std::string_view word;
};

constexpr std::array kKinds = {
    KindName{"w3u", ObjectFileKind::Units, "unité"},
    KindName{"w3t", ObjectFileKind::Items, "objet"},
    KindName{"w3b", ObjectFileKind::Destructibles, "destructible"},
    KindName{"w3d", ObjectFileKind::Doodads, "élément de décor"},
    KindName{"w3a", ObjectFileKind::Abilities, "capacité"},
    KindName{"w3h", ObjectFileKind::Buffs, "effet"},
    KindName{"w3q", ObjectFileKind::Upgrades, "amélioration"},
};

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
    const std::string_view extension = name.substr(dot + 1);
    for (const KindName& known : kKinds) {
        if (SameLetters(known.extension, extension)) {
            return known.kind;
        }
    }
    return std::nullopt;
}

bool HasLevels(ObjectFileKind kind)
{
    return kind == ObjectFileKind::Abilities || kind == ObjectFileKind::Doodads ||
           kind == ObjectFileKind::Upgrades;
}

std::string_view ObjectWord(ObjectFileKind kind)
{
    for (const KindName& known : kKinds) {
        if (known.kind == kind) {
            return known.word;
        }
    }
    return {};
}

} // namespace tintomat
