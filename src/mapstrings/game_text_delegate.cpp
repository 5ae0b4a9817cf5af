/*
 * Paints a cell entirely here, without calling the base class: the model's text is read into
 * colored runs, which are drawn from left to right on one baseline. Each run moves the drawing
 * position on by its measured width. The first run that does not fit is shortened and ends the
 * drawing.
 */
#include "game_text_delegate.h"

#include "gamerules/game_text.h"

#include <QPainter>
#include <algorithm>

namespace tintomat {

void GameTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QByteArray text = index.data(kMapTextRole).toString().toUtf8();
    // Read when drawn: only the rows in sight are, whatever the table's length.
    const GameText game =
        ReadAsTheGame(std::string_view(text.constData(), text.size()), TextKind::Fragment);
    painter->save();
    painter->fillRect(option.rect, QColor(kTooltipBackground.red, kTooltipBackground.green,
                                          kTooltipBackground.blue));
    // The base class is not called, so the selection has to be shown here, as a frame that leaves
    // the text's colors readable.
    if ((option.state & QStyle::State_Selected) != 0) {
        painter->setPen(QPen(option.palette.highlight(), 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->setFont(option.font);
    // Within the cell: what does not fit ends in "…", and nothing reaches the next column.
    painter->setClipRect(option.rect);
    const QFontMetrics metrics(option.font);
    // Centers the text's height: with a cell 20 high, ascent 12 and descent 4, the baseline lies
    // 14 below the top.
    const int baseline =
        option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
    const int right = option.rect.right() - 3;
    int x = option.rect.left() + 4;
    bool full = false;
    // The inner break leaves only one line's runs; testing full here stops the lines after it.
    for (std::size_t line = 0; line < game.LineCount() && !full; ++line) {
        if (line > 0) {
            x += metrics.horizontalAdvance(QLatin1Char(' '));
        }
        for (const GameRun& run : game.Line(line)) {
            const std::string_view shown = game.Text(run);
            QString piece = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
            const int width = metrics.horizontalAdvance(piece);
            full = x + width > right;
            if (full) {
                piece = metrics.elidedText(piece, Qt::ElideRight, std::max(0, right - x));
            }
            painter->setPen(QColor(run.color.red, run.color.green, run.color.blue));
            painter->drawText(QPoint(x, baseline), piece);
            if (full) {
                break;
            }
            x += width;
        }
    }
    painter->restore();
}

} // namespace tintomat
