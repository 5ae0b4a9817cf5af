/*
 * Builds the path of a language's table in a map folder, and lists the languages whose table
 * exists there.
 */
#include "map_locales.h"

#include <QDir>
#include <QFileInfo>

namespace tintomat {

namespace {

constexpr QLatin1StringView kLocaleSuffix(".w3mod");

} // namespace

QString LocaleTablePath(const QString& folder, const QString& language)
{
    return QDir(folder).filePath(
        QStringLiteral("_Locales/%1%2/war3map.wts").arg(language, QString(kLocaleSuffix)));
}

QStringList MapLocales(const QString& map)
{
    QStringList found;
    if (!QFileInfo(map).isDir()) {
        return found;
    }
    const QDir locales(QDir(map).filePath(QStringLiteral("_Locales")));
    for (const QString& name : locales.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The folder frFR.w3mod loses its six-character suffix and gives frFR; one without a
        // war3map.wts file inside is left out.
        if (name.endsWith(kLocaleSuffix, Qt::CaseInsensitive) &&
            QFileInfo(LocaleTablePath(map, name.chopped(kLocaleSuffix.size()))).isFile()) {
            found.push_back(name.chopped(kLocaleSuffix.size()));
        }
    }
    return found;
}

} // namespace tintomat
