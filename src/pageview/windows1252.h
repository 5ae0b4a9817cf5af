#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tintomat {

// The text of a page written in Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);
// The same, added to the end of `text`.
void AppendWindows1252(QByteArrayView bytes, QString& text);

} // namespace tintomat
