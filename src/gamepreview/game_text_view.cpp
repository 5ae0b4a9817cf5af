#include "game_text_view.h"

#include <QPainter>
#include <QScrollBar>
#include <climits>

namespace tintomat {

namespace {

constexpr int kMargin = 6;

QColor ToQColor(Rgb color)
{
    return QColor(color.red, color.green, color.blue);
}

} // namespace

GameTextView::GameTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    font.setBold(true);
    setFont(font);
    QPalette colors = viewport()->palette();
    colors.setColor(QPalette::Base, ToQColor(kTooltipBackground));
    viewport()->setPalette(colors);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void GameTextView::SetText(GameText game)
{
    game_ = std::move(game);
    game_.problems.clear();
    widest_ = 0;
    UpdateScrollBars();
    viewport()->update();
}

void GameTextView::UpdateScrollBars()
{
    const int lineHeight = fontMetrics().lineSpacing();
    const qint64 height = static_cast<qint64>(game_.LineCount()) * lineHeight + 2 * kMargin;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(lineHeight);
    verticalScrollBar()->setRange(
        0, static_cast<int>(
               std::min<qint64>(INT_MAX, std::max<qint64>(0, height - viewport()->height()))));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, widest_ + 2 * kMargin - viewport()->width()));
}

void GameTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void GameTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const auto first = static_cast<std::size_t>(std::max(0, (top - kMargin) / lineHeight));
    int widest = widest_;
    for (std::size_t line = first; line < game_.LineCount(); ++line) {
        const int y = kMargin + static_cast<int>(line) * lineHeight - top;
        if (y > viewport()->height()) {
            break;
        }
        int x = kMargin - left;
        bool cut = false;
        for (const GameRun& run : game_.Line(line)) {
            if (x > viewport()->width()) {
                // The rest of a long line is measured once it is scrolled to.
                cut = true;
                break;
            }
            const std::string_view bytes = game_.Text(run);
            const QString text =
                QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
            painter.setPen(ToQColor(run.color));
            painter.drawText(x, y + metrics.ascent(), text);
            x += metrics.horizontalAdvance(text);
        }
        widest = std::max(widest, x + left - kMargin + (cut ? viewport()->width() : 0));
    }
    if (widest != widest_) {
        widest_ = widest;
        UpdateScrollBars();
    }
}

} // namespace tintomat
