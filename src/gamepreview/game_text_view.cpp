#include "game_text_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <climits>
#include <cmath>

namespace tintomat {

namespace {

// Around the box, and the box's own padding inside its frame.
constexpr int kMargin = 6;
constexpr int kPadding = 8;
constexpr int kFrameWidth = 2;

// What lies behind a tooltip: the game's scene, dark; and the tooltip's frame, a worn gold.
const QColor kScene(0x2A, 0x2C, 0x30);
const QColor kFrame(0x8C, 0x80, 0x64);

QColor ToQColor(Rgb color)
{
    return QColor(color.red, color.green, color.blue);
}

class FontMeasure final : public TextMeasure
{
public:
    explicit FontMeasure(const QFont& font) : metrics_(font) {}
    double Advance(std::string_view character) override
    {
        return metrics_.horizontalAdvance(
            QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
    }

private:
    QFontMetricsF metrics_;
};

} // namespace

GameTextView::GameTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // One font and one size for the whole text, as in the game.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    font.setBold(true);
    setFont(font);
}

void GameTextView::SetText(GameText game, TextKind kind)
{
    game_ = std::move(game);
    game_.problems.clear();
    frame_ = FrameOf(kind);
    Wrap();
}

void GameTextView::SetTitle(std::optional<GameText> title)
{
    title_ = std::move(title);
    if (title_) {
        title_->problems.clear();
    }
    Wrap();
}

void GameTextView::SetWidth(Width width)
{
    if (width != width_) {
        width_ = width;
        Wrap();
    }
}

void GameTextView::Wrap()
{
    FontMeasure measure(font());
    wrapWidth_ = width_ == Width::Game ? FrameWidth(frame_, measure) : kNoWrapping;
    lines_ = WrapGameText(game_, wrapWidth_, measure);
    titleLines_ = title_ ? WrapGameText(*title_, wrapWidth_, measure) : WrappedLines();
    widest_ = std::isinf(wrapWidth_) ? 0 : static_cast<int>(wrapWidth_);
    UpdateScrollBars();
    viewport()->update();
}

DrawnPlace GameTextView::PlaceOf(const GameProblem& problem) const
{
    return PlaceAmongLines(lines_, game_, problem.gameLine, problem.shown);
}

int GameTextView::TextTop(std::size_t line) const
{
    const int lineHeight = fontMetrics().lineSpacing();
    // The title stands half a line above the body.
    const std::size_t titleLines = TitleLineCount();
    const int gap = titleLines > 0 && line >= titleLines ? lineHeight / 2 : 0;
    return kMargin + kPadding + static_cast<int>(line) * lineHeight + gap;
}

QRect GameTextView::Box() const
{
    const int lines = static_cast<int>(std::max<std::size_t>(1, LineCount()));
    const int bottom = TextTop(static_cast<std::size_t>(lines - 1)) + fontMetrics().lineSpacing();
    return {kMargin, kMargin, widest_ + 2 * kPadding, bottom + kPadding - kMargin};
}

void GameTextView::UpdateScrollBars()
{
    const int lineHeight = fontMetrics().lineSpacing();
    const qint64 height = TextTop(0) + static_cast<qint64>(LineCount()) * lineHeight +
                          lineHeight / 2 + kPadding + kMargin;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(lineHeight);
    verticalScrollBar()->setRange(
        0, static_cast<int>(
               std::min<qint64>(INT_MAX, std::max<qint64>(0, height - viewport()->height()))));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(
        0, std::max(0, widest_ + 2 * (kMargin + kPadding) - viewport()->width()));
}

void GameTextView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void GameTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), frame_.box ? kScene : ToQColor(kTooltipBackground));
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const auto first = static_cast<std::size_t>(std::max(0, (top - TextTop(0)) / lineHeight - 1));
    // The lines in sight, each a run's text and where it is drawn: measured before the box, so
    // that an unbroken line's box is as wide as the line from the first drawing on.
    struct Drawn
    {
        QString text;
        QPoint at;
        Rgb color;
    };
    std::vector<Drawn> drawn;
    int widest = widest_;
    const std::size_t titleLines = TitleLineCount();
    for (std::size_t line = first; line < LineCount(); ++line) {
        const int y = TextTop(line) - top;
        if (y > viewport()->height()) {
            break;
        }
        int x = kMargin + kPadding - left;
        bool cut = false;
        const bool ofTitle = line < titleLines;
        const GameText& text = ofTitle ? *title_ : game_;
        for (const GameRun& run :
             ofTitle ? titleLines_.Line(line) : lines_.Line(line - titleLines)) {
            if (x > viewport()->width()) {
                // The rest of a long line is measured once it is scrolled to.
                cut = true;
                break;
            }
            const std::string_view bytes = text.Text(run);
            Drawn piece{QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())),
                        QPoint(x, y + metrics.ascent()), run.color};
            x += metrics.horizontalAdvance(piece.text);
            drawn.push_back(std::move(piece));
        }
        if (std::isinf(wrapWidth_)) {
            widest =
                std::max(widest, x + left - kMargin - kPadding + (cut ? viewport()->width() : 0));
        }
    }
    if (widest != widest_) {
        widest_ = widest;
        UpdateScrollBars();
    }
    if (frame_.box) {
        const QRect box = Box().translated(-left, -top);
        painter.fillRect(box, ToQColor(kTooltipBackground));
        painter.setPen(QPen(kFrame, kFrameWidth));
        painter.drawRect(
            box.adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
    }
    for (const Drawn& piece : drawn) {
        painter.setPen(ToQColor(piece.color));
        painter.drawText(piece.at, piece.text);
    }
}

} // namespace tintomat
