#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

namespace tintomat {

// The main text reads and writes with CR LF line ends, as the page does; Qt's widgets hold LF,
// and a document's text separates its blocks with U+2029 (and lines within a block with U+2028).
// The line document's own helpers: the piece breaks they are given come from it alone.
QString WithLineFeeds(const QString& crLfText);
// A block separator that only parts two pieces of one line, as pieceBreaks tells for each block
// separator in its order, is left out.
QString WithLineEnds(QString documentText, QStringView lineEnd,
                     const std::vector<bool>& pieceBreaks = {});
// The same with CR LF, as UTF-8 in one pass: what a long text costs to hand to the pure code.
// A lone surrogate becomes "?", as Qt's own encoder writes it.
std::string Utf8WithCrLf(QStringView documentText, const std::vector<bool>& pieceBreaks = {});

} // namespace tintomat
