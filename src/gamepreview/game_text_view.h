#pragma once

#include "gamerules/game_frames.h"
#include "gamerules/game_text.h"
#include "gamerules/wrapped_lines.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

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

    // A stretch of the text's drawn bytes (GameText::shown) that stands for a value the map does
    // not set: the lines are broken with it as it is (three digits), and it is drawn as `key` in
    // a style of its own, `tip` its tooltip.
    struct Mark
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        QString key;
        QString tip;
    };
    // The marks of the text set next; none by default.
    void SetMarks(std::vector<Mark> marks) { marks_ = std::move(marks); }
    const std::vector<Mark>& Marks() const { return marks_; }
    // The tooltip of the mark drawn at a point of the viewport, if any.
    std::optional<QString> MarkTipAt(QPoint point) const;

    // Shows the lines of `game`, set as the game sets a text of `kind`; its problems are not the
    // view's.
    void SetText(GameText game, TextKind kind);
    // The title set above the text, another string than the text (the Tip of the body shown),
    // read as the game reads a title, with its own marks; nothing for none.
    void SetTitle(std::optional<GameText> title, std::vector<Mark> marks = {});
    const std::optional<GameText>& Title() const { return title_; }
    const std::vector<Mark>& TitleMarks() const { return titleMarks_; }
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
    bool viewportEvent(QEvent* event) override;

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
    std::vector<Mark> marks_;        // in the order of the text
    std::vector<Mark> titleMarks_;   // in the order of the title
    // Where each mark was last drawn: the title's or the text's, and which.
    struct DrawnMark
    {
        QRect rect;
        bool ofTitle = false;
        std::size_t mark = 0;
    };
    std::vector<DrawnMark> markRects_;
};

} // namespace tintomat
