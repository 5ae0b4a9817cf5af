#include "line_ends.h"

#include <algorithm>

namespace tintomat {

QString WithLineFeeds(const QString& crLfText)
{
    return QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithLineEnds(QString documentText, QStringView lineEnd,
                     const std::vector<bool>& pieceBreaks)
{
    // One pass to measure, one into a text of the final size: QString::replace moves the rest
    // of the text for each line of a long text.
    const auto isSeparator = [](char16_t c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    // Whether the separator c parts two pieces; `paragraph` counts the block separators met.
    const auto isPieceBreak = [&pieceBreaks](char16_t c, std::size_t& paragraph) {
        if (c != QChar::ParagraphSeparator) {
            return false;
        }
        const std::size_t index = paragraph++;
        return index < pieceBreaks.size() && pieceBreaks[index];
    };
    const char16_t* const from = reinterpret_cast<const char16_t*>(documentText.constData());
    const char16_t* const end = from + documentText.size();
    qsizetype lineEnds = 0;
    qsizetype pieces = 0;
    std::size_t paragraph = 0;
    for (const char16_t* at = from; at != end; ++at) {
        if (isSeparator(*at)) {
            ++(isPieceBreak(*at, paragraph) ? pieces : lineEnds);
        }
    }
    if (lineEnds == 0 && pieces == 0) {
        return documentText;
    }
    QString text(documentText.size() + lineEnds * (lineEnd.size() - 1) - pieces, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    paragraph = 0;
    for (const char16_t* at = from; at != end; ++at) {
        if (!isSeparator(*at)) {
            *out++ = *at;
        } else if (!isPieceBreak(*at, paragraph)) {
            out = std::copy(lineEnd.utf16(), lineEnd.utf16() + lineEnd.size(), out);
        }
    }
    return text;
}

} // namespace tintomat
