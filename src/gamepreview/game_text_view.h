#pragma once

#include "gamerules/game_frames.h"
#include "gamerules/game_text.h"
#include "gamerules/wrapped_lines.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <optional>

namespace tintomat {

// The text as the game sets it: its lines broken at the width of the game's frame for the kind
// of text, in the tooltips' dark box where the game has one, under its title when it has one
// (a body's Tip); or every line of the game on one line. Only the lines in sight are drawn, so that
// a long text costs little more than its breaking.
class GameTextView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Width
    {
        Game,     // the game's frame
        Unbroken, // no line broken but where the text breaks it
    };

    explicit GameTextView(QWidget* parent = nullptr);

    // Shows the lines of `game`, set as the game sets a text of `kind`; its problems are not the
    // view's.
    void SetText(GameText game, TextKind kind);
    // The title set above the text, another string than the text (the Tip of the body shown),
    // read as the game reads a title; nothing for none.
    void SetTitle(std::optional<GameText> title);
    const std::optional<GameText>& Title() const { return title_; }
    void SetWidth(Width width);
    Width LineWidth() const { return width_; }
    const GameText& Text() const { return game_; }
    const WrappedLines& Lines() const { return lines_; }
    // Where a problem's place is drawn: line and column of the lines shown.
    DrawnPlace PlaceOf(const GameProblem& problem) const;
    // The box the lines are drawn in, as it stands with the view scrolled to its start.
    QRect Box() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Wrap();
    void UpdateScrollBars();
    int TextTop(std::size_t line) const;
    std::size_t TitleLineCount() const { return title_ ? titleLines_.LineCount() : 0; }
    // The title's lines and the text's, one after the other.
    std::size_t LineCount() const { return TitleLineCount() + lines_.LineCount(); }

    GameText game_;
    std::optional<GameText> title_;
    WrappedLines titleLines_;
    GameFrame frame_;
    Width width_ = Width::Game;
    WrappedLines lines_;
    double wrapWidth_ = kNoWrapping; // in pixels
    int widest_ = 0;                 // of the lines drawn so far, when they are not broken
};

} // namespace tintomat
