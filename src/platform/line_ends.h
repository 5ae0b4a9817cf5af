#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

namespace tintomat {

// The window's texts read and write with CR LF line ends, as the page and the messages do; Qt's
// widgets hold LF, and a document's text separates its blocks with U+2029 (and lines within a
// block with U+2028).
QString WithLineFeeds(const QString& crLfText);
// A block separator that only parts two pieces of one line, as pieceBreaks tells for each block
// separator in its order, is left out.
QString WithLineEnds(QString documentText, QStringView lineEnd,
                     const std::vector<bool>& pieceBreaks = {});
// The same with CR LF, as UTF-8 in one pass: what a long text costs to hand to the pure code.
// A lone surrogate becomes "?", as Qt's own encoder writes it.
std::string Utf8WithCrLf(QStringView documentText, const std::vector<bool>& pieceBreaks = {});

// A document's text taken at one moment, with the breaks between pieces of its lines.
struct DocumentText
{
    QString text;
    std::vector<bool> pieceBreaks;
};
inline std::string Utf8WithCrLf(const DocumentText& copy)
{
    return Utf8WithCrLf(copy.text, copy.pieceBreaks);
}

} // namespace tintomat
