#pragma once

#include <QString>
#include <QStringView>

namespace tintomat {

// The window's texts read and write with CR LF line ends, as the page and the messages do; Qt's
// widgets hold LF, and a document's text separates its blocks with U+2029 (and lines within a
// block with U+2028).
QString WithLineFeeds(const QString& crLfText);
QString WithLineEnds(QString documentText, QStringView lineEnd);

} // namespace tintomat
