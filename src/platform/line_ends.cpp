#include "line_ends.h"

#include <algorithm>

namespace tintomat {

QString WithLineFeeds(const QString& crLfText)
{
    return QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithLineEnds(QString documentText, QStringView lineEnd)
{
    // One pass into a text of the final size: QString::replace moves the rest of the text for
    // each line of a long text.
    const auto isSeparator = [](char16_t c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    const char16_t* const from = reinterpret_cast<const char16_t*>(documentText.constData());
    const char16_t* const end = from + documentText.size();
    const auto separators = static_cast<qsizetype>(std::count_if(from, end, isSeparator));
    if (separators == 0) {
        return documentText;
    }
    QString text(documentText.size() + separators * (lineEnd.size() - 1), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char16_t* at = from; at != end; ++at) {
        if (isSeparator(*at)) {
            out = std::copy(lineEnd.utf16(), lineEnd.utf16() + lineEnd.size(), out);
        } else {
            *out++ = *at;
        }
    }
    return text;
}

QString WithLineEnds(const QString& documentText, QStringView lineEnd,
                     const std::vector<bool>& pieceBreaks)
{
    QString text;
    text.reserve(documentText.size() + documentText.size() / 8);
    std::size_t paragraph = 0;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < documentText.size(); ++at) {
        const QChar c = documentText[at];
        if (c != QChar::ParagraphSeparator && c != QChar::LineSeparator) {
            continue;
        }
        text.append(QStringView(documentText).sliced(copied, at - copied));
        copied = at + 1;
        const bool pieceBreak = c == QChar::ParagraphSeparator && paragraph < pieceBreaks.size() &&
                                pieceBreaks[paragraph];
        paragraph += c == QChar::ParagraphSeparator ? 1 : 0;
        if (!pieceBreak) {
            text.append(lineEnd);
        }
    }
    text.append(QStringView(documentText).sliced(copied));
    return text;
}

} // namespace tintomat
