/*
 * Turns the color values of old HTML into ones Qt can read. TranslateLegacyColors walks the markup
 * tag by tag, copies what lies between tags untouched, and hands the value of a color or bgcolor
 * attribute to ParseLegacyColor, whose answer goes back in double quotes. ParseLegacyColor tries
 * the strict forms first, a known name and then "#rgb"; whatever is left is forced into three hex
 * components, so a value that is neither blank nor "transparent" comes out as some color.
 */
#include "legacy_color.h"

#include "colorcode/hex_text.h"

#include <QColor>
#include <QStringList>

namespace tintomat {

namespace {

bool IsHexDigit(QChar c)
{
    // The range check has to come before the narrowing: U+0130 cut down to a char would be 0x30,
    // the digit '0'.
    return c.unicode() < 0x80 && tintomat::IsHexDigit(static_cast<char>(c.unicode()));
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

} // namespace

std::optional<QString> ParseLegacyColor(const QString& value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && IsBlank(value[first])) {
        ++first;
    }
    while (last > first && IsBlank(value[last - 1])) {
        --last;
    }
    const QString input = value.mid(first, last - first);
    if (input.isEmpty() || input.compare(u"transparent", Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    // Values with "#" skip this test, because QColor also takes forms such as "#AARRGGBB", which
    // the splitting below reads differently.
    if (!input.startsWith(u'#') && QColor::isValidColorName(input)) {
        return input.toLower();
    }
    if (input.size() == 4 && input[0] == u'#' && IsHexDigit(input[1]) && IsHexDigit(input[2]) &&
        IsHexDigit(input[3])) {
        QString hex = QStringLiteral("#");
        for (int i = 1; i < 4; ++i) {
            hex += input[i];
            hex += input[i];
        }
        return hex.toLower();
    }
    // Characters beyond the Basic Multilingual Plane count as "00".
    QString digits;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            digits += QStringLiteral("00");
            ++i;
        } else {
            digits += input[i];
        }
    }
    // The cut comes before the "#" is removed, so the sign counts toward the 128.
    digits.truncate(128);
    if (digits.startsWith(u'#')) {
        digits.remove(0, 1);
    }
    for (QChar& c : digits) {
        if (!IsHexDigit(c)) {
            c = u'0';
        }
    }
    // Padding makes the string split evenly; the test for empty turns a lone "#" into "000", and
    // so into black.
    while (digits.isEmpty() || digits.size() % 3 != 0) {
        digits += u'0';
    }
    // "00FF00" splits into 00, FF, 00. "chucknorris" is "c00c0000000" by now, padded to twelve
    // digits; it splits into c00c, 0000, 0000 and ends as "#c00000".
    const qsizetype length = digits.size() / 3;
    QStringList parts = {digits.mid(0, length), digits.mid(length, length),
                         digits.mid(2 * length, length)};
    for (QString& part : parts) {
        if (part.size() > 8) {
            part = part.right(8);
        }
    }
    // The parts share one length, so the size of the first stands for all three. A zero goes from
    // all of them or from none, which keeps the components in proportion: 0012, 0034, 0056 become
    // 12, 34, 56.
    while (parts[0].size() > 2 && parts[0][0] == u'0' && parts[1][0] == u'0' &&
           parts[2][0] == u'0') {
        for (QString& part : parts) {
            part.remove(0, 1);
        }
    }
    QString hex = QStringLiteral("#");
    for (QString& part : parts) {
        // One-digit parts get a zero in front: "abc" gives "#0a0b0c", while "#abc" was doubled to
        // "#aabbcc" above.
        hex += part.left(2).rightJustified(2, u'0');
    }
    return hex.toLower();
}

QString TranslateLegacyColors(const QString& html)
{
    QString out;
    out.reserve(html.size() + html.size() / 16);
    qsizetype at = 0;
    const qsizetype size = html.size();
    while (at < size) {
        const qsizetype open = html.indexOf(u'<', at);
        if (open < 0) {
            out += QStringView(html).mid(at);
            break;
        }
        out += QStringView(html).mid(at, open - at);
        const qsizetype close = html.indexOf(u'>', open);
        if (close < 0) {
            out += QStringView(html).mid(open);
            break;
        }
        // Inside one tag: copy it, rewriting the values of color attributes.
        qsizetype p = open;
        while (p < close) {
            const QChar c = html[p];
            // A name starts only behind a blank, so the tag's own name is not taken for an
            // attribute. In a run of blanks, the last one starts it.
            const bool nameStart = IsBlank(c) && p + 1 < close && !IsBlank(html[p + 1]);
            if (!nameStart) {
                out += c;
                ++p;
                continue;
            }
            qsizetype nameEnd = p + 1;
            while (nameEnd < close && !IsBlank(html[nameEnd]) && html[nameEnd] != u'=' &&
                   html[nameEnd] != u'/') {
                ++nameEnd;
            }
            const QStringView name = QStringView(html).mid(p + 1, nameEnd - p - 1);
            const bool colorName = name.compare(u"color", Qt::CaseInsensitive) == 0 ||
                                   name.compare(u"bgcolor", Qt::CaseInsensitive) == 0;
            qsizetype eq = nameEnd;
            while (eq < close && IsBlank(html[eq])) {
                ++eq;
            }
            // Even when the name is empty, as in front of a "/", p moves past the blank, so the
            // loop always advances.
            if (!colorName || eq >= close || html[eq] != u'=') {
                out += QStringView(html).mid(p, nameEnd - p);
                p = nameEnd;
                continue;
            }
            qsizetype valueStart = eq + 1;
            while (valueStart < close && IsBlank(html[valueStart])) {
                ++valueStart;
            }
            qsizetype valueEnd = valueStart;
            QString value;
            if (valueStart < close && (html[valueStart] == u'"' || html[valueStart] == u'\'')) {
                const QChar quote = html[valueStart];
                const qsizetype endQuote = html.indexOf(quote, valueStart + 1);
                // A quote that closes behind the '>' or not at all ends the value at the '>'.
                // Otherwise valueEnd stands behind the closing quote, and the 1 subtracted below
                // keeps that quote out of the value.
                valueEnd = endQuote < 0 || endQuote > close ? close : endQuote + 1;
                value = html.mid(valueStart + 1, valueEnd - valueStart - 1 -
                                                     (endQuote < 0 || endQuote > close ? 0 : 1));
            } else {
                while (valueEnd < close && !IsBlank(html[valueEnd])) {
                    ++valueEnd;
                }
                value = html.mid(valueStart, valueEnd - valueStart);
            }
            // color=00FF00 becomes color="#00ff00". Without a color nothing is written, so the
            // blank in front of the name goes too.
            if (const auto color = ParseLegacyColor(value)) {
                out += u' ';
                out += name;
                out += QStringLiteral("=\"") + *color + u'"';
            }
            p = valueEnd;
        }
        out += u'>';
        at = close + 1;
    }
    return out;
}

} // namespace tintomat
