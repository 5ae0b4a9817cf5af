#pragma once

#include "colorcode/gradient_text.h"

#include <QWidget>
#include <vector>

namespace tintomat {

// The gradient drawn across the workshop in its mixing, a handle under it for each stop: drag a
// handle to move its stop (its place shown meanwhile), click the bar to add a stop there, drag a
// handle off the bar or press Delete to remove it, the arrows move the chosen handle by 1 %
// (Shift: 10 %), Tab goes from handle to handle. The chosen handle is the workshop's chosen
// stop; the bar only tells what is asked of it.
class GradientBar : public QWidget
{
    Q_OBJECT
public:
    explicit GradientBar(QWidget* parent = nullptr);

    void SetGradient(const GradientStyle& gradient, int chosen);
    int Chosen() const { return chosen_; }
    // Where a stop's handle stands, in the bar's coordinates: a user's mouse goes there.
    QPoint HandleCenter(int stop) const;
    // The place, 0 to 100, that a point of the bar stands for.
    int PlaceAt(int x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void stopChosen(int stop);
    // A stop moves to `place` as the user drags or presses a key; the move is whole once
    // moveFinished comes (one step to undo).
    void stopMoved(int stop, int place);
    void moveFinished();
    void addAsked(int place);
    void removeAsked(int stop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QRect BarRect() const;
    int HandleAt(const QPoint& point) const;
    bool OffTheBar(const QPoint& point) const;
    void Choose(int stop);
    void SayWhatIsChosen();

    GradientStyle gradient_;
    std::vector<double> places_; // of each stop, 0 to 100, as drawn
    int chosen_ = 0;
    int dragged_ = -1;
    bool draggedOff_ = false;
    bool moved_ = false;
};

} // namespace tintomat
