/*
 * Reads a map's data files from a folder or an archive by giving GatherMapData two callbacks: one
 * fetches a file's bytes by name, the other builds the name shown for it. ReadMapData chooses the
 * source. The callbacks refer to locals of the calling function, so they are valid only while it
 * runs.
 */
#include "map_data.h"

#include "map_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tintomat {

namespace {

// An absent file and one that does not open both give nothing; only the second adds to `refusals`.
std::optional<std::string> ReadWhole(const QString& path, std::vector<std::string>& refusals)
{
    QFile file(path);
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        refusals.push_back(path.toStdString() + " : " + file.errorString().toStdString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::unique_ptr<MapFolderData> ReadMapFolderData(const QString& folder)
{
    const QDir dir(folder);
    return GatherMapData({[&dir](const char* name, std::vector<std::string>& refusals) {
                              return ReadWhole(dir.filePath(QString::fromLatin1(name)), refusals);
                          },
                          [&dir](const char* name) {
                              return dir.filePath(QString::fromLatin1(name)).toStdString();
                          }});
}

std::unique_ptr<MapFolderData> ReadMapArchiveData(const QString& archive)
{
    FileError error;
    std::optional<std::map<std::string, std::string>> held =
        ReadArchivedFiles(archive, MapDataFileNames(), error);
    // The refusal travels in an otherwise untouched result, not as null, which ReadMapData keeps
    // for a path that is neither folder nor archive.
    if (!held) {
        auto data = std::make_unique<MapFolderData>();
        data->refusals.push_back((error.path + QStringLiteral(" : ") + error.reason).toStdString());
        return data;
    }
    const std::string shown = QDir::toNativeSeparators(archive).toStdString();
    return GatherMapData({[&held](const char* name, std::vector<std::string>&) {
                              // The bytes are moved out of `held`, so a name yields its contents
                              // only once.
                              const auto found = held->find(name);
                              return found == held->end() ? std::nullopt
                                                          : std::optional(std::move(found->second));
                          },
                          [&shown](const char* name) { return shown + " (" + name + ")"; }});
}

std::unique_ptr<MapFolderData> ReadMapData(const QString& map)
{
    // Tested first, so a folder whose name ends in .w3x is still read as a folder.
    if (QFileInfo(map).isDir()) {
        return ReadMapFolderData(map);
    }
    if (IsMapArchive(map)) {
        return ReadMapArchiveData(map);
    }
    return nullptr;
}

} // namespace tintomat
