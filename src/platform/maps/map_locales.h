#pragma once

#include <QString>
#include <QStringList>

namespace tintomat {

// Where a Reforged map folder keeps the table of `language` (frFR…), whether it is there yet
// or not.
QString LocaleTablePath(const QString& folder, const QString& language);

// The languages a map folder has a table for, sorted; none for a table or an archive.
QStringList MapLocales(const QString& map);

} // namespace tintomat
