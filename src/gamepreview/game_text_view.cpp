/*
 * Lays out a text and its optional title as lines broken at one width, and paints those in sight.
 * Setting a text, a title or a new width goes through Wrap, which breaks both strings again,
 * resets widest_, adjusts the scroll bars and asks for a repaint. Painting reads those lines back,
 * numbered title first and body after, may widen widest_ for unbroken lines, and leaves in
 * markRects_ where the marks were drawn, which the tooltip lookup then uses.
 */
#include "game_text_view.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <climits>
#include <cmath>

namespace tintomat {

namespace {

// Around the box, and the box's own padding inside its frame.
constexpr int kMargin = 6;
constexpr int kPadding = 8;
// Halved in whole pixels when the frame is drawn, so an even value keeps the stroke exactly inside
// the box.
constexpr int kFrameWidth = 2;

// What lies behind a tooltip: the game's scene, dark; and the tooltip's frame, a worn gold.
const QColor kScene(0x2A, 0x2C, 0x30);
const QColor kFrame(0x8C, 0x80, 0x64);
// A value the map does not set: no color of the game's text, and readable on its box.
const QColor kUnsetValue(0x9C, 0xC8, 0xFF);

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
    // Fractional advances, so that rounding each character does not add up over a line when the
    // lines are broken.
    QFontMetricsF metrics_;
};

} // namespace

// The font has to be set before the first Wrap, which measures with font().
GameTextView::GameTextView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // One font and one size for the whole text, as in the game.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    font.setBold(true);
    setFont(font);
}

// Marks are not taken here: SetMarks only stores them and neither wraps nor repaints, so they must
// be set for this same text, whose repaint then shows them.
void GameTextView::SetText(GameText game, TextKind kind)
{
    game_ = std::move(game);
    // PlaceOf is handed its problem by the caller, so no copy is kept here.
    game_.problems.clear();
    frame_ = FrameOf(kind);
    Wrap();
}

void GameTextView::SetTitle(std::optional<GameText> title, std::vector<Mark> marks)
{
    title_ = std::move(title);
    // Marks are byte positions in the title, so without a title they are dropped.
    titleMarks_ = title_ ? std::move(marks) : std::vector<Mark>();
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
    // A frame of zero characters per line gives kNoWrapping even at the game's width, so later
    // code tests wrapWidth_ for infinity instead of looking at width_.
    wrapWidth_ = width_ == Width::Game ? FrameWidth(frame_, measure) : kNoWrapping;
    lines_ = WrapGameText(game_, wrapWidth_, measure);
    titleLines_ = title_ ? WrapGameText(*title_, wrapWidth_, measure) : WrappedLines();
    // A finite width fixes the box at once; unbroken lines start from 0 and paintEvent widens it.
    widest_ = std::isinf(wrapWidth_) ? 0 : static_cast<int>(wrapWidth_);
    UpdateScrollBars();
    viewport()->update();
}

DrawnPlace GameTextView::PlaceOf(const GameProblem& problem) const
{
    // Looked up among the body's lines alone: the title's lines are not counted in the place
    // returned.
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
    // At least one line, so that an empty text still gets a box and lines - 1 cannot fall below
    // zero.
    const int lines = static_cast<int>(std::max<std::size_t>(1, LineCount()));
    const int bottom = TextTop(static_cast<std::size_t>(lines - 1)) + fontMetrics().lineSpacing();
    return {kMargin, kMargin, widest_ + 2 * kPadding, bottom + kPadding - kMargin};
}

void GameTextView::UpdateScrollBars()
{
    const int lineHeight = fontMetrics().lineSpacing();
    // Counted in 64 bits and clamped below, since the line count times the height could overflow
    // an int. The half line for the title's gap is reserved even without a title.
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

std::optional<QString> GameTextView::MarkTipAt(QPoint point) const
{
    for (const DrawnMark& drawn : markRects_) {
        const std::vector<Mark>& marks = drawn.ofTitle ? titleMarks_ : marks_;
        // The rectangles date from the last painting and the marks may have been replaced since,
        // hence the check of the index.
        if (drawn.rect.contains(point) && drawn.mark < marks.size()) {
            return marks[drawn.mark].tip;
        }
    }
    return std::nullopt;
}

bool GameTextView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<QString> tip = MarkTipAt(help->pos())) {
            QToolTip::showText(help->globalPos(), *tip, viewport());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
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
        std::optional<std::size_t> mark;
        bool ofTitle;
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
        const std::vector<Mark>& marks = ofTitle ? titleMarks_ : marks_;
        for (const GameRun& run :
             ofTitle ? titleLines_.Line(line) : lines_.Line(line - titleLines)) {
            if (x > viewport()->width()) {
                // The rest of a long line is measured once it is scrolled to.
                cut = true;
                break;
            }
            // A run is drawn in pieces where marks begin and end; a mark's piece is its key.
            std::size_t at = run.begin;
            const std::size_t runEnd = run.begin + run.length;
            while (at < runEnd) {
                std::optional<std::size_t> mark;
                std::size_t end = runEnd;
                // Relies on marks in text order that do not overlap: the first one holding or
                // following `at` decides where the piece ends. A run over bytes 10 to 30 with a
                // mark from 15 to 18 gives the pieces 10-15, 15-18 and 18-30.
                for (std::size_t m = 0; m < marks.size(); ++m) {
                    if (marks[m].begin <= at && at < marks[m].end) {
                        mark = m;
                        end = std::min(end, marks[m].end);
                        break;
                    }
                    if (marks[m].begin > at) {
                        end = std::min(end, marks[m].begin);
                        break;
                    }
                }
                const std::string_view bytes = std::string_view(text.shown).substr(at, end - at);
                QString shown =
                    QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
                // A mark cut by a line break shows its key once, where it starts.
                if (mark) {
                    shown = at == marks[*mark].begin ? marks[*mark].key : QString();
                }
                Drawn piece{shown, QPoint(x, y + metrics.ascent()), run.color, mark, ofTitle};
                x += metrics.horizontalAdvance(piece.text);
                drawn.push_back(std::move(piece));
                at = end;
            }
        }
        if (std::isinf(wrapWidth_)) {
            // Adding `left` back makes the width independent of scrolling. A line cut at the right
            // edge counts one more viewport, which leaves room to scroll on and measure the rest:
            // stopped at x = 1010 in a viewport of 1000, unscrolled, it counts 1010 - 14 + 1000 =
            // 1996.
            widest =
                std::max(widest, x + left - kMargin - kPadding + (cut ? viewport()->width() : 0));
        }
    }
    // Must come before Box(), which takes its width from widest_. The value only grows here; Wrap
    // resets it.
    if (widest != widest_) {
        widest_ = widest;
        UpdateScrollBars();
    }
    if (frame_.box) {
        const QRect box = Box().translated(-left, -top);
        painter.fillRect(box, ToQColor(kTooltipBackground));
        painter.setPen(QPen(kFrame, kFrameWidth));
        // The pen is centred on the outline, so the rectangle is drawn in by half its width.
        painter.drawRect(
            box.adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
    }
    // Rebuilt at each painting in viewport coordinates, so tips follow the scrolling.
    markRects_.clear();
    for (const Drawn& piece : drawn) {
        if (piece.mark) {
            // A value of the game's data, which the map does not hold: italic, pale, underlined.
            QFont font = painter.font();
            font.setItalic(true);
            font.setUnderline(true);
            painter.setFont(font);
            painter.setPen(kUnsetValue);
            painter.drawText(piece.at, piece.text);
            painter.setFont(this->font());
            const QFontMetrics marked(font);
            // Text is drawn from its baseline, so the rectangle's top lies one ascent above it.
            markRects_.push_back({QRect(piece.at.x(), piece.at.y() - marked.ascent(),
                                        marked.horizontalAdvance(piece.text), marked.height()),
                                  piece.ofTitle, *piece.mark});
            continue;
        }
        painter.setPen(ToQColor(piece.color));
        painter.drawText(piece.at, piece.text);
    }
}

} // namespace tintomat
