#include "line_ends.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    std::size_t paragraph = 0;
    while (at != end) {
        if (used > buffer.size() - 16) {
            text.append(buffer.data(), used);
            used = 0;
        }
#if defined(__SSE2__)
        // Eight units of ASCII, most of any text, in one go.
        if (end - at >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(buffer.data() + used),
                                 _mm_packus_epi16(units, units));
                used += 8;
                at += 8;
                continue;
            }
        }
#endif
        const char32_t c = *at++;
        char* const out = buffer.data() + used;
        if (c < 0x80) {
            out[0] = static_cast<char>(c);
            used += 1;
        } else if (c < 0x800) {
            out[0] = static_cast<char>(0xC0 | (c >> 6));
            out[1] = static_cast<char>(0x80 | (c & 0x3F));
            used += 2;
        } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            const std::size_t index = c == QChar::ParagraphSeparator ? paragraph++ : SIZE_MAX;
            if (index >= pieceBreaks.size() || !pieceBreaks[index]) {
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
