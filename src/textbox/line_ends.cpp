#include "line_ends.h"

#include "scan/byte_scan.h"

#include <algorithm>
#include <array>

namespace tintomat {

namespace {

// Tells, separator by separator in the order of the text, which of them end a line: a block
// separator that only parts two pieces of one line, as pieceBreaks tells for each block separator
// in its order, does not.
class LineEnds
{
public:
    explicit LineEnds(const std::vector<bool>& pieceBreaks) : pieceBreaks_(pieceBreaks) {}

    static bool IsSeparator(char16_t c)
    {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    }

    // For the next separator of the text, c.
    bool EndsLine(char16_t c)
    {
        if (c != QChar::ParagraphSeparator) {
            return true;
        }
        const std::size_t index = paragraph_++;
        return index >= pieceBreaks_.size() || !pieceBreaks_[index];
    }

private:
    const std::vector<bool>& pieceBreaks_;
    std::size_t paragraph_ = 0;
};

} // namespace

QString WithLineFeeds(const QString& crLfText)
{
    return QString(crLfText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString WithLineEnds(QString documentText, QStringView lineEnd,
                     const std::vector<bool>& pieceBreaks)
{
    // One pass to measure, one into a text of the final size: QString::replace moves the rest
    // of the text for each line of a long text.
    const char16_t* const from = reinterpret_cast<const char16_t*>(documentText.constData());
    const char16_t* const end = from + documentText.size();
    qsizetype lineEnds = 0;
    qsizetype pieces = 0;
    LineEnds measured(pieceBreaks);
    for (const char16_t* at = from; at != end; ++at) {
        if (LineEnds::IsSeparator(*at)) {
            ++(measured.EndsLine(*at) ? lineEnds : pieces);
        }
    }
    if (lineEnds == 0 && pieces == 0) {
        return documentText;
    }
    QString text(documentText.size() + lineEnds * (lineEnd.size() - 1) - pieces, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    LineEnds written(pieceBreaks);
    for (const char16_t* at = from; at != end; ++at) {
        if (!LineEnds::IsSeparator(*at)) {
            *out++ = *at;
        } else if (written.EndsLine(*at)) {
            out = std::copy(lineEnd.utf16(), lineEnd.utf16() + lineEnd.size(), out);
        }
    }
    return text;
}

std::string Utf8WithCrLf(QStringView documentText, const std::vector<bool>& pieceBreaks)
{
    const char16_t* at = documentText.utf16();
    const char16_t* const end = at + documentText.size();
    std::string text;
    // Room for the worst case, three bytes a unit: the pages of it never written to are never
    // taken from the system.
    text.reserve(static_cast<std::size_t>(documentText.size()) * 3);
    // The bytes go through a small buffer that stays in the cache, whole runs at a time.
    std::array<char, 16 << 10> buffer{};
    std::size_t used = 0;
    LineEnds lineEnds(pieceBreaks);
    while (at != end) {
        if (used > buffer.size() - 16) {
            text.append(buffer.data(), used);
            used = 0;
        }
        // Eight units of ASCII, most of any text, in one go.
        if (end - at >= 8 && NarrowEightAscii(at, buffer.data() + used)) {
            used += 8;
            at += 8;
            continue;
        }
        const char32_t c = *at++;
        char* const out = buffer.data() + used;
        if (c < 0x80) {
            out[0] = static_cast<char>(c);
            used += 1;
        } else if (c < 0x800) {
            out[0] = static_cast<char>(0xC0 | (c >> 6));
            out[1] = static_cast<char>(0x80 | (c & 0x3F));
            used += 2;
        } else if (LineEnds::IsSeparator(static_cast<char16_t>(c))) {
            if (lineEnds.EndsLine(static_cast<char16_t>(c))) {
                out[0] = '\r';
                out[1] = '\n';
                used += 2;
            }
        } else if (QChar::isHighSurrogate(c) && at != end && QChar::isLowSurrogate(*at)) {
            const char32_t full = QChar::surrogateToUcs4(static_cast<char16_t>(c), *at++);
            out[0] = static_cast<char>(0xF0 | (full >> 18));
            out[1] = static_cast<char>(0x80 | ((full >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((full >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (full & 0x3F));
            used += 4;
        } else if (QChar::isSurrogate(c)) {
            out[0] = '?';
            used += 1;
        } else {
            out[0] = static_cast<char>(0xE0 | (c >> 12));
            out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (c & 0x3F));
            used += 3;
        }
    }
    text.append(buffer.data(), used);
    return text;
}

} // namespace tintomat
