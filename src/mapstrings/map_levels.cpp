#include "map_levels.h"

#include "objectdata/object_fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <variant>

namespace tintomat {

std::unique_ptr<MapLevels> MapLevels::ReadFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        return nullptr;
    }
    std::vector<ObjectData> files;
    for (const char* name :
         {"war3map.w3u", "war3map.w3t", "war3map.w3a", "war3map.w3h", "war3map.w3q"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        // A file that does not read fills nothing; the map's check tells why.
        auto read = ObjectData::Read(name, *ObjectFileKindOfName(name),
                                     std::string(bytes.constData(), bytes.size()));
        if (auto* data = std::get_if<ObjectData>(&read)) {
            files.push_back(std::move(*data));
        }
    }
    if (files.empty()) {
        return nullptr;
    }
    auto levels = std::make_unique<MapLevels>();
    levels->owner_ = std::make_shared<const OwnedObjectValues>(std::move(files));
    for (const ObjectData& data : levels->owner_->Files()) {
        levels->uses_.AddObjects(data);
    }
    return levels;
}

std::optional<MapLevels::LevelOf> MapLevels::ObjectOf(std::size_t number) const
{
    for (const StringUse* use : uses_.UsesOf(number)) {
        const StringPlace& place = use->place;
        const auto kind = ObjectFileKindOfName(place.file);
        const ObjectField* field = kind ? FieldOfId(*kind, place.fieldId) : nullptr;
        if (field && field->perLevel && place.level >= 1) {
            return LevelOf{place.object, place.level, place.kind};
        }
    }
    return std::nullopt;
}

} // namespace tintomat
