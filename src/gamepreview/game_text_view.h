#pragma once

#include "gamerules/game_text.h"

#include <QAbstractScrollArea>
#include <vector>

namespace tintomat {

// Lines of colored runs on the game's dark tooltip background. Only the lines in sight are
// measured and drawn, so that a long text costs nothing until it is scrolled to.
class GameTextView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit GameTextView(QWidget* parent = nullptr);

    // Shows the lines of `game`; its problems are not the view's.
    void SetText(GameText game);
    const GameText& Text() const { return game_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBars();

    GameText game_;
    int widest_ = 0; // of the lines drawn so far
};

} // namespace tintomat
