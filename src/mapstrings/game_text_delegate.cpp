/*
 * Paints one table cell: the text under kMapTextRole is read into colored runs, which are drawn
 * from left to right, with a space's width after each line, until the right edge is reached.
 */
#include "game_text_delegate.h"

#include "gamerules/game_text.h"

#include <QPainter>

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
    // Selection is a frame rather than a fill, so the runs keep their background; the inset leaves
    // room for the pen's width.
    if ((option.state & QStyle::State_Selected) != 0) {
        painter->setPen(QPen(option.palette.highlight(), 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    // Centers ascent plus descent in the row: height 30, ascent 12 and descent 4 give top + 19, so
    // the text spans 7 to 23.
    const int baseline =
        option.rect.top() + (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
    int x = option.rect.left() + 4;
    for (std::size_t line = 0; line < game.LineCount() && x < option.rect.right(); ++line) {
        for (const GameRun& run : game.Line(line)) {
            const std::string_view shown = game.Text(run);
            const QString piece =
                QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
            painter->setPen(QColor(run.color.red, run.color.green, run.color.blue));
            painter->drawText(QPoint(x, baseline), piece);
            x += metrics.horizontalAdvance(piece);
            if (x >= option.rect.right()) {
                break;
            }
        }
        x += metrics.horizontalAdvance(QLatin1Char(' '));
    }
    painter->restore();
}

} // namespace tintomat
