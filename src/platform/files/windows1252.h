#pragma once

#include <QByteArray>
#include <QString>

namespace tintomat {

// The text of a page written in Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);

} // namespace tintomat
