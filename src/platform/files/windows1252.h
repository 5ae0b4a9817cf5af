#pragma once

#include <QByteArray>
#include <QString>

namespace tintomat {

// Windows-1252, the code page of the page format and the one browsers assume for a page that
// declares none. Every character it cannot hold is written as a numeric character reference,
// so nothing is lost.
QByteArray EncodeWindows1252(const QString& text);
QString DecodeWindows1252(const QByteArray& bytes);

} // namespace tintomat
