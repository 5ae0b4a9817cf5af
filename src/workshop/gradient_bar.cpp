/*
 * Draws a gradient with one handle for each stop and turns mouse and keys into requests. The bar
 * does not edit its gradient: it emits stopMoved, addAsked or removeAsked, and a change shows once
 * the owner passes the new gradient to SetGradient. Only the choice of a handle is changed here,
 * by Choose, which then tells the owner. places_ runs parallel to the stops of gradient_, and
 * chosen_ and dragged_ are indexes into both. A drag runs from press through moves to release, and
 * moveFinished closes a move.
 */
#include "gradient_bar.h"

#include "colorcode/hex_text.h"
#include "widgets/swatch.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tintomat {

namespace {

constexpr int kSide = 10;   // room beside the bar for the end handles
constexpr int kBarTop = 18; // room above it for the place shown while dragging
constexpr int kBarHeight = 26;
constexpr int kHandleWidth = 12;
constexpr int kHandleHeight = 14;
// A handle dragged this far above or below the bar is taken off it.
constexpr int kOffDistance = 40;

} // namespace

GradientBar::GradientBar(QWidget* parent) : QWidget(parent)
{
    // Focus by click as well as by Tab, so the keys work right after a handle was clicked. With
    // tracking off, move events come only while a button is held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAccessibleName(QStringLiteral("Barre du dégradé"));
    setToolTip(QStringLiteral("Glissez une poignée pour déplacer sa couleur, cliquez la barre pour "
                              "en ajouter une, glissez-la hors de la barre ou appuyez sur Suppr "
                              "pour la retirer ; flèches : 1 %, Maj+flèches : 10 %"));
}

// The height adds up to 18 + 26 + 14 + 6 = 64 pixels.
QSize GradientBar::sizeHint() const
{
    return {320, kBarTop + kBarHeight + kHandleHeight + 6};
}

QSize GradientBar::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

// Emits nothing, so an owner may call it while answering stopMoved, and it leaves a running drag
// alone. A chosen index out of range is pulled in: 5 with three stops becomes 2. The inner max
// keeps the upper bound at 0 when there are no stops, since std::clamp needs bounds in order.
void GradientBar::SetGradient(const GradientStyle& gradient, int chosen)
{
    gradient_ = gradient;
    places_ = StopPositions(gradient_.stops);
    chosen_ = std::clamp(chosen, 0, std::max(0, static_cast<int>(places_.size()) - 1));
    SayWhatIsChosen();
    update();
}

QRect GradientBar::BarRect() const
{
    return {kSide, kBarTop, std::max(1, width() - 2 * kSide), kBarHeight};
}

// In a widget 320 wide the bar starts at 10 and is 300 wide, so x = 160 gives 100 * 150 / 299,
// rounded to 50. A point left or right of the bar counts as 0 or 100.
int GradientBar::PlaceAt(int x) const
{
    const QRect bar = BarRect();
    const double place = 100.0 * (x - bar.left()) / std::max(1, bar.width() - 1);
    return std::clamp(static_cast<int>(std::lround(place)), 0, 100);
}

// The reverse of PlaceAt: in the same widget place 50 gives 10 + 150 = 160. An index out of range
// is treated as place 0.
QPoint GradientBar::HandleCenter(int stop) const
{
    const QRect bar = BarRect();
    const double place = stop >= 0 && stop < static_cast<int>(places_.size()) ? places_[stop] : 0;
    return {bar.left() + static_cast<int>(std::lround(place / 100.0 * (bar.width() - 1))),
            bar.bottom() + 2 + kHandleHeight / 2};
}

// Finds the handle nearest in x, less than 12 pixels away and at most 14 above or below its
// center; the chosen one also counts at exactly 12. Returns -1 when none is that close.
int GradientBar::HandleAt(const QPoint& point) const
{
    int found = -1;
    int nearest = kHandleWidth;
    for (int stop = 0; stop < static_cast<int>(places_.size()); ++stop) {
        const QPoint center = HandleCenter(stop);
        const int distance = std::abs(center.x() - point.x());
        // The chosen handle wins a tie: it is the one drawn on top.
        if (std::abs(center.y() - point.y()) <= kHandleHeight &&
            (distance < nearest || (distance == nearest && stop == chosen_))) {
            nearest = distance;
            found = stop;
        }
    }
    return found;
}

// With no more than kFewestStops stops a drag is never off the bar, however far it goes.
// Otherwise, with the bar from y = 18 to 43, it is off below -22 or beyond 83.
bool GradientBar::OffTheBar(const QPoint& point) const
{
    const QRect bar = BarRect();
    return places_.size() > kFewestStops &&
           (point.y() < bar.top() - kOffDistance || point.y() > bar.bottom() + kOffDistance);
}

// The signal goes last, so a slot that calls back into the bar finds the new choice in place.
void GradientBar::Choose(int stop)
{
    chosen_ = stop;
    SayWhatIsChosen();
    update();
    emit stopChosen(stop);
}

void GradientBar::SayWhatIsChosen()
{
    if (places_.empty()) {
        return;
    }
    // What the chosen handle stands for, for a screen reader.
    setAccessibleDescription(
        QStringLiteral("Couleur %1 sur %2, à %3 %, %4")
            .arg(chosen_ + 1)
            .arg(places_.size())
            .arg(static_cast<int>(std::lround(places_[static_cast<std::size_t>(chosen_)])))
            .arg(QString::fromStdString(
                ColorToRgbHex(gradient_.stops[static_cast<std::size_t>(chosen_)].color))));
}

void GradientBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect bar = BarRect();
    if (!gradient_.stops.empty()) {
        // Drawn as the workshop mixes it, a column at a time.
        const GradientSampler sampler(gradient_);
        // x runs to width - 1, so the last column samples exactly 1.0, the gradient's end. The max
        // avoids dividing by zero when the bar is one pixel wide.
        for (int x = 0; x < bar.width(); ++x) {
            painter.setPen(ToQColor(sampler.At(x / std::max(1.0, bar.width() - 1.0))));
            painter.drawLine(bar.left() + x, bar.top(), bar.left() + x, bar.bottom());
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep the frame on the bar.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    // Pass 0 draws the handles that are not chosen, pass 1 the chosen one. A handle dragged off
    // the bar is skipped in both.
    for (int pass = 0; pass < 2; ++pass) {
        for (int stop = 0; stop < static_cast<int>(places_.size()); ++stop) {
            // The chosen handle last, over its neighbours.
            if ((stop == chosen_) != (pass == 1) || (stop == dragged_ && draggedOff_)) {
                continue;
            }
            const QPoint center = HandleCenter(stop);
            QPainterPath handle;
            const double left = center.x() - kHandleWidth / 2.0;
            const double top = bar.bottom() + 1.0;
            handle.moveTo(center.x(), top);
            handle.lineTo(left + kHandleWidth, top + 5);
            handle.lineTo(left + kHandleWidth, top + kHandleHeight);
            handle.lineTo(left, top + kHandleHeight);
            handle.lineTo(left, top + 5);
            handle.closeSubpath();
            const bool chosen = stop == chosen_;
            painter.setBrush(ToQColor(gradient_.stops[static_cast<std::size_t>(stop)].color));
            painter.setPen(QPen(chosen ? palette().color(QPalette::Highlight)
                                       : palette().color(QPalette::WindowText),
                                chosen ? (hasFocus() ? 3 : 2) : 1));
            painter.drawPath(handle);
        }
    }
    if (dragged_ >= 0) {
        // The place while dragging, or what letting go does off the bar.
        const QPoint center = HandleCenter(dragged_);
        const QString said = draggedOff_ ? QStringLiteral("retirer")
                                         : QStringLiteral("%1 %").arg(static_cast<int>(std::lround(
                                               places_[static_cast<std::size_t>(dragged_)])));
        painter.setPen(palette().color(QPalette::WindowText));
        const int textWidth = fontMetrics().horizontalAdvance(said);
        // Centered over the handle, but kept inside the widget so that the label is not cut off at
        // either end.
        const int x = std::clamp(center.x() - textWidth / 2, 0, std::max(0, width() - textWidth));
        painter.drawText(x, kBarTop - 4, said);
    }
}

// A handle takes precedence over the bar where their hit areas overlap. A click on the bare bar
// asks for a stop but starts no drag.
void GradientBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (const int stop = HandleAt(at); stop >= 0) {
        Choose(stop);
        dragged_ = stop;
        draggedOff_ = false;
        moved_ = false;
        update();
    } else if (BarRect().contains(at)) {
        emit addAsked(PlaceAt(at.x()));
    }
}

// dragged_ stays the same index throughout the drag, so the owner must not reorder stops while
// answering stopMoved. Off the bar no move is reported, and the stop waits at its last place.
void GradientBar::mouseMoveEvent(QMouseEvent* event)
{
    if (dragged_ < 0) {
        return;
    }
    const QPoint at = event->position().toPoint();
    draggedOff_ = OffTheBar(at);
    if (!draggedOff_) {
        moved_ = true;
        emit stopMoved(dragged_, PlaceAt(at.x()));
    }
    update();
}

void GradientBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || dragged_ < 0) {
        return;
    }
    // The drag is ended before the signals go out: a slot may remove the stop, and a leftover
    // dragged_ could then point past places_ in paintEvent.
    const int stop = dragged_;
    const bool off = draggedOff_;
    dragged_ = -1;
    draggedOff_ = false;
    update();
    if (off) {
        emit removeAsked(stop);
    } else if (moved_) {
        // A plain click on a handle leaves moved_ false and so reports no finished move.
        emit moveFinished();
    }
}

void GradientBar::keyPressEvent(QKeyEvent* event)
{
    if (places_.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    // Steps start from the rounded place: 33.3 moves right to 34. Shift and Right at 95 stop at
    // 100. Each key press is a complete move, with its own moveFinished.
    const int place = static_cast<int>(std::lround(places_[static_cast<std::size_t>(chosen_)]));
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int moved = event->key() == Qt::Key_Left ? place - step : place + step;
        emit stopMoved(chosen_, std::clamp(moved, 0, 100));
        emit moveFinished();
        break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit removeAsked(chosen_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Returning true tells Qt that the focus stays here. Past the last handle, or before the first,
// the base class moves it to another control.
bool GradientBar::focusNextPrevChild(bool next)
{
    // Tab goes from handle to handle, then on to the next control.
    const int count = static_cast<int>(places_.size());
    if (next && chosen_ + 1 < count) {
        Choose(chosen_ + 1);
        return true;
    }
    if (!next && chosen_ > 0) {
        Choose(chosen_ - 1);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// Tab enters at the first handle and Shift+Tab at the last, so focusNextPrevChild can walk through
// them all. Focus gained in another way keeps the choice.
void GradientBar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason && !places_.empty()) {
        Choose(0);
    } else if (event->reason() == Qt::BacktabFocusReason && !places_.empty()) {
        Choose(static_cast<int>(places_.size()) - 1);
    }
    update();
}

} // namespace tintomat
