#include "line_ends.h"

namespace tintomat {

QString WithLineFeeds(const QString& crLfText)
{
    return QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithLineEnds(QString documentText, QStringView lineEnd)
{
    documentText.replace(QChar(QChar::ParagraphSeparator), lineEnd.toString());
    documentText.replace(QChar(QChar::LineSeparator), lineEnd.toString());
    return documentText;
}

} // namespace tintomat
