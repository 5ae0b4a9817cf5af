#include "game_frames.h"

#include "colorcode/utf8_characters.h"

#include <cmath>

namespace tintomat {

// The figures are the widths of the game's frames in the units of its frame definitions (the
// screen 0.8 wide and 0.6 high in its 4:3 part), as the public tutorials of the frame API
// describe them (Tasyen's "UI: Frames and Tooltips", "The Big UI-Frame Tutorial" and "UI:
// Originframes" on Hive Workshop) and as authors who rebuild the boxes set them, over the
// height of the text in the same units; turned into characters of ordinary text by the mean
// advance of the game's Friz Quadrata, about half its height. Nothing here is read from the
// game itself: the lines broken by them are close to the game's, not the same.
GameFrame FrameOf(TextKind kind)
{
    switch (kind) {
    case TextKind::Tooltip:
    case TextKind::Fragment:
        // The command card's tooltip: text about 0.29 wide at a height of about 0.011, some
        // 50 characters a line. Fairly sure of the width, less of the font's height (it follows
        // the game's settings in Reforged). Its title is another field's string, the Tip: the
        // body (the Ubertip) has none of its own.
        return {50, true, false};
    case TextKind::TooltipTitle:
        // The Tip, set in the same box above the body.
        return {50, true, true};
    case TextKind::Quest:
        // The quest log's description: a wider box, some 65 characters a line. Rough.
        return {65, true, false};
    case TextKind::Message:
        // Messages to players are drawn over the game without a box, across much of the
        // screen's width: some 90 characters a line. Rough.
        return {90, false, false};
    case TextKind::Name:
    case TextKind::Hotkey:
        // A name or a key is set on one line, inside the texts that show it.
        return {0, true, false};
    }
    return {};
}

double FrameWidth(const GameFrame& frame, TextMeasure& measure)
{
    if (frame.charactersPerLine <= 0) {
        return kNoWrapping;
    }
    double total = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < kOrdinaryText.size(); ++characters) {
        const std::size_t length = Utf8CharacterLength(kOrdinaryText, at);
        total += measure.Advance(kOrdinaryText.substr(at, length));
        at += length;
    }
    return std::ceil(frame.charactersPerLine * total / static_cast<double>(characters));
}

} // namespace tintomat
