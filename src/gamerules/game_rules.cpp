#include "collected_text.h"
#include "colorcode/game_markup.h"
#include "colorcode/hex_text.h"
#include "colorcode/utf8_characters.h"
#include "game_blanks.h"
#include "game_text.h"
#include "scan/byte_scan.h"
#include "size_check.h"
#include "text_places.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace tintomat {

// How Warcraft III draws a text, as far as map authors have found out; how sure we are of each
// rule.
//
// | rule                                                                       | how sure     |
// |----------------------------------------------------------------------------|--------------|
// | "|c" + eight hex digits AARRGGBB sets the color RRGGBB; "c" in either case | certain      |
// | the alpha pair AA is ignored: text is drawn opaque                         | very likely  |
// | a new "|c" switches the color; codes do not nest                           | certain      |
// | a "|c" without eight hex digits is shown as typed                          | likely       |
// | "|r" (either case) returns to the default color, white                     | certain      |
// | a "|r" with no color open does nothing and is not shown                    | certain      |
// | an open color runs to the end of the text, across line breaks              | certain      |
// | "|n" (either case), CR LF and LF break the line                            | certain      |
// | "||" shows one pipe, and the letter behind it is then only a letter        | certain      |
// | a lone CR, and everything else, is shown as typed                          | likely       |
// | one string holds at most 1023 bytes of UTF-8; a tooltip of 1024 bytes or   | likely       |
// | more is reported by map makers to crash the game                           |              |
// | the default text color is white, on the tooltips' dark background          | certain      |
// | a quest's description shows only its last 2456 characters (1.32.10)        | medium       |
// | "|n" does not break a line in a message shown by a trigger (1.32.10)       | medium       |
//
// How much each problem matters, by the kind of text (E error, W warning, R remark, - none):
//
// | problem                                   | tooltip | name | quest | message | fragment |
// |-------------------------------------------|---------|------|-------|---------|----------|
// | "||" then c, r or n                       | E       | E    | E     | E       | E        |
// | "|c" without eight hex digits             | E       | E    | E     | E       | E        |
// | "|" then a character that makes no code   | E       | E    | E     | E       | E        |
// | "c" + eight hex digits after a blank, a   | E       | E    | E     | E       | E        |
// | line start, "|n", a code or "|r": a "|"   |         |      |       |         |          |
// | was lost                                  |         |      |       |         |          |
// | "|n" + six or eight hex digits + a letter | E       | E    | E     | E       | E        |
// | a code's last two digits starting the     | W       | W    | W     | W       | W        |
// | capitalised word behind it: no alpha      |         |      |       |         |          |
// | contrast under 2:1 on the background      | W       | W    | W     | W       | W        |
// | "|n"                                      | -       | -    | -     | W       | -        |
// | a color left open to the end              | R       | W    | R     | R       | -        |
// | "|r" with nothing open                    | R       | R    | R     | R       | -        |
// | an alpha other than FF                    | R       | R    | R     | R       | R        |
// | "|" then a blank: a separator             | R       | R    | R     | R       | R        |
// | "|" at the very end                       | R       | R    | R     | R       | R        |
//
// A name is put inside other texts, so a color it leaves open runs on into them; a fragment is
// joined to others, which open and close its colors.

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The level of a problem in a text of a kind; none where it is no problem there.
std::optional<ProblemLevel> LevelOf(ProblemKind problem, TextKind kind)
{
    using L = ProblemLevel;
    switch (problem) {
    case ProblemKind::PipeBeforeLetter:
    case ProblemKind::MalformedColor:
    case ProblemKind::LonePipe:
    case ProblemKind::OrphanCode:
    case ProblemKind::LineBreakForColor:
        return L::Error;
    case ProblemKind::FaintColor:
    case ProblemKind::ForgottenAlpha:
        return L::Warning;
    case ProblemKind::LineBreakInMessage:
        return kind == TextKind::Message ? std::optional(L::Warning) : std::nullopt;
    case ProblemKind::UnclosedColor:
        if (kind == TextKind::Name) {
            return L::Warning;
        }
        [[fallthrough]];
    case ProblemKind::ResetWithoutColor:
        return kind == TextKind::Fragment ? std::nullopt : std::optional(L::Remark);
    case ProblemKind::IgnoredAlpha:
    case ProblemKind::PipeSeparator:
    case ProblemKind::PipeAtEnd:
        return L::Remark;
    case ProblemKind::Size:
        break;
    }
    return L::Told;
}

// A letter that makes a marker behind a pipe.
bool IsMarkerStart(char c)
{
    return IsMarkerLetter(c, 'c') || IsMarkerLetter(c, 'r') || IsMarkerLetter(c, 'n');
}

// Bytes that end a run of plain text: markers, line ends, and anything not ASCII.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    special['|'] = special['\r'] = special['\n'] = true;
    for (std::size_t b = 0x80; b < 256; ++b) {
        special[b] = true;
    }
    return special;
}();

int DigitValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// The first byte at or after `at` that ends a run of plain text; the text's size when none.
std::size_t NextSpecial(std::string_view text, std::size_t at)
{
    return FindFirstOf(text, at, text.size(), {{'|', '\r', '\n'}, 3, true});
}

// Two hex digits of either case, already checked.
std::uint8_t ByteOf(std::string_view hex)
{
    return static_cast<std::uint8_t>(DigitValue(hex[0]) * 16 + DigitValue(hex[1]));
}

// One reading of a text, through views of it: the whole text at once, or the pieces of a text
// read as it comes, each view holding what the last one left unread. Positions are the text's
// own; `base_` is where the view starts in it.
template <class Sink> class Reading
{
public:
    Reading(Sink& sink, TextKind kind) : sink_(sink), kind_(kind), size_(kind) {}

    // The most bytes looked at from one place: a "|n" and the eight digits and the letter that
    // may follow it; a view that is not the text's last stops where fewer than that are left.
    static constexpr std::size_t kLookahead = 11;

    // Reads the view from `from` (a place in it); gives back where it stopped, also a place in
    // it. Only the last view is read to its end. Every place before the view's start must have
    // been left (Leave) first.
    std::size_t Read(std::string_view view, std::size_t base, std::size_t from, bool last)
    {
        text_ = view;
        base_ = base;
        size_.Keep(view, base);
        limit_ = last ? view.size() : (view.size() > kLookahead ? view.size() - kLookahead : 0);
        std::size_t at = from;
        while (at < limit_) {
            at = Step(at);
        }
        if (kind_ == TextKind::Quest || OneCharacterOnly(kind_)) {
            CountCharacters(from, at);
        }
        return at;
    }

    // Before a view whose bytes will not be seen again is dropped.
    void Leave(std::size_t upTo)
    {
        LocateUnclosed();
        Locate(base_ + upTo);
    }

    void Finish(std::size_t size)
    {
        BreakLine();
        if (open_) {
            if (const auto level = LevelOf(ProblemKind::UnclosedColor, kind_)) {
                LocateUnclosed();
                GameProblem problem = Made(ProblemKind::UnclosedColor, *level);
                problem.line = unclosedLine_;
                problem.column = unclosedColumn_;
                problem.begin = unclosedAt_;
                problem.end = unclosedAt_ + kColorCodeLength;
                problem.gameLine = unclosedGameLine_;
                problem.shown = unclosedShown_;
                sink_.Problem(problem);
            }
        }
        sink_.Problem(size_.Problem(size));
    }

private:
    // Reads what starts at `at`; returns where the next thing starts.
    std::size_t Step(std::size_t at)
    {
        const char c = text_[at];
        if (!kSpecial[static_cast<unsigned char>(c)]) {
            // Short of the view's last bytes: a code that lost its pipe is read whole.
            const std::size_t end = std::min(NextSpecial(text_, at + 1), std::max(limit_, at + 1));
            FindOrphanCodes(at, end);
            Show(text_.substr(at, end - at));
            return end;
        }
        if (c == '\n') {
            BreakLine();
            return at + 1;
        }
        if (c == '\r') {
            if (at + 1 < text_.size() && text_[at + 1] == '\n') {
                BreakLine();
                return at + 2;
            }
            Show(text_.substr(at, 1));
            return at + 1;
        }
        if (c == '|') {
            return Marker(at);
        }
        const std::size_t length = Utf8CharacterLength(text_, at);
        Show(length == 1 ? kReplacement : text_.substr(at, length));
        return at + length;
    }

    // The characters of the view's [from, to), as they are drawn: a byte that starts no
    // character is one, U+FFFD. Steps never end inside a character, so neither does `to`.
    void CountCharacters(std::size_t from, std::size_t to)
    {
        for (std::size_t at = from; at < to;) {
            size_.CharacterAt(base_ + at);
            at += static_cast<unsigned char>(text_[at]) < 0x80 ? 1 : Utf8CharacterLength(text_, at);
        }
    }

    std::size_t Marker(std::size_t at)
    {
        const Markup markup = MarkupAt(text_, at);
        switch (markup.kind) {
        case MarkupKind::Color:
            OpenColor(at);
            break;
        case MarkupKind::MalformedColor:
            Report(ProblemKind::MalformedColor, at, at + 2);
            Show(text_.substr(at, 2));
            break;
        case MarkupKind::Reset:
            if (!open_) {
                Report(ProblemKind::ResetWithoutColor, at, at + 2);
            }
            color_ = kDefaultTextColor;
            open_ = false;
            afterBlank_ = false;
            afterMarker_ = true;
            break;
        case MarkupKind::LineBreak:
            Report(ProblemKind::LineBreakInMessage, at, at + 2);
            FindColorMeant(at);
            BreakLine();
            break;
        case MarkupKind::Pipe:
            Show("|");
            if (at + 2 < text_.size() && IsMarkerStart(text_[at + 2])) {
                Report(ProblemKind::PipeBeforeLetter, at, at + 3, {text_[at + 2]});
            }
            break;
        case MarkupKind::LonePipe:
            LonePipe(at);
            break;
        }
        return at + markup.length;
    }

    void LonePipe(std::size_t at)
    {
        if (at + 1 == text_.size()) {
            Report(ProblemKind::PipeAtEnd, at, at + 1);
        } else if (const char next = text_[at + 1];
                   IsGameBlank(next) || next == '\r' || next == '\n') {
            Report(ProblemKind::PipeSeparator, at, at + 1);
        } else {
            ReportLonePipe(at);
        }
        Show("|");
    }

    // The character behind the pipe goes into the message when it can be shown there.
    void ReportLonePipe(std::size_t at)
    {
        std::array<char, 4> detail{};
        const std::size_t length = Utf8CharacterLength(text_, at + 1);
        const auto first = static_cast<unsigned char>(text_[at + 1]);
        if (length > 1 || (first >= 0x20 && first < 0x7F)) {
            std::copy_n(text_.data() + at + 1, length, detail.begin());
        }
        Report(ProblemKind::LonePipe, at, at + 1 + length, detail);
    }

    // "c" or "C" and eight hex digits where a word starts, in the plain bytes [from, to).
    void FindOrphanCodes(std::size_t from, std::size_t to)
    {
        for (std::size_t at = FindFirstOf(text_, from, to, {{'c', 'C'}, 2}); at < to;
             at = FindFirstOf(text_, at + 1, to, {{'c', 'C'}, 2})) {
            // After a code or a reset too: "|rcffffcc00Or" lost the pipe of the next code.
            const bool wordStart =
                at == from ? afterBlank_ || afterMarker_ : IsGameBlank(text_[at - 1]);
            if (wordStart && at + 9 <= text_.size() && AllHexDigits(text_.substr(at + 1, 8))) {
                // Plain bytes are drawn as they are: the code is drawn where it stands.
                Report(ProblemKind::OrphanCode, at, at + 9, {}, at - from);
            }
        }
    }

    void OpenColor(std::size_t at)
    {
        const std::string_view digits = text_.substr(at + 2, 8);
        if (ByteOf(digits.substr(0, 2)) != 0xFF) {
            Report(ProblemKind::IgnoredAlpha, at, at + kColorCodeLength, {digits[0], digits[1]});
        }
        color_ = {ByteOf(digits.substr(2, 2)), ByteOf(digits.substr(4, 2)),
                  ByteOf(digits.substr(6, 2))};
        if (!(color_ == judged_)) {
            judged_ = color_;
            faint_ = ContrastRatio(color_, kTooltipBackground) < kLeastContrast;
        }
        if (faint_) {
            Report(ProblemKind::FaintColor, at, at + kColorCodeLength);
        }
        open_ = true;
        afterBlank_ = false;
        afterMarker_ = true;
        FindForgottenAlpha(at);
        // Placed only when something behind it needs placing, or when it is known to stay
        // open: placing every code as it opens would count the columns of the whole text.
        unclosedAt_ = base_ + at;
        unclosedLocated_ = false;
        unclosedGameLine_ = gameLine_;
        unclosedShown_ = shown_;
    }

    void Show(std::string_view characters)
    {
        afterBlank_ = IsGameBlank(characters.back());
        afterMarker_ = false;
        shown_ += characters.size();
        sink_.Shown(characters, color_);
    }

    // "|n" and six or eight hex digits, two of them decimal at least, then a letter: a "|c"
    // typed as "|n" ("|nffcc00Or").
    void FindColorMeant(std::size_t at)
    {
        for (const std::size_t digits : {std::size_t{8}, std::size_t{6}}) {
            const std::size_t end = at + 2 + digits;
            if (end >= text_.size()) {
                continue;
            }
            const std::string_view run = text_.substr(at + 2, digits);
            const auto decimal =
                std::count_if(run.begin(), run.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (AllHexDigits(run) && decimal >= 2 &&
                std::isalpha(static_cast<unsigned char>(text_[end])) != 0) {
                Report(ProblemKind::LineBreakForColor, at, end);
                return;
            }
        }
    }

    // A code whose last two digits are a capital and a small letter that a small letter behind
    // the code carries on ("|cff0000Feu"): the word begins inside the code, whose alpha was
    // forgotten. Well-formed codes end in digits or in a pair of one case.
    void FindForgottenAlpha(std::size_t at)
    {
        const std::size_t end = at + kColorCodeLength;
        if (end >= text_.size()) {
            return;
        }
        const char capital = text_[end - 2];
        const char small = text_[end - 1];
        if (capital >= 'A' && capital <= 'F' && small >= 'a' && small <= 'f' && text_[end] >= 'a' &&
            text_[end] <= 'z') {
            Report(ProblemKind::ForgottenAlpha, at, end, {capital, small});
        }
    }

    void BreakLine()
    {
        afterBlank_ = true; // a line's start is a word's
        ++gameLine_;
        sink_.LineBreak();
    }

    void LocateUnclosed()
    {
        if (open_ && !unclosedLocated_) {
            Locate(unclosedAt_);
            unclosedLine_ = places_.Line();
            unclosedColumn_ = places_.Column();
            unclosedLocated_ = true;
        }
    }

    void Locate(std::size_t at) { places_.MoveTo(text_, base_, at); }

    GameProblem Made(ProblemKind kind, ProblemLevel level) const
    {
        GameProblem problem{kind, level, 1, 1, 0, 0};
        problem.where = kind_;
        return problem;
    }

    // `ahead`: the bytes between what is drawn so far and the place, when the place is inside
    // plain bytes about to be drawn.
    void Report(ProblemKind kind, std::size_t begin, std::size_t end,
                std::array<char, 4> detail = {}, std::size_t ahead = 0)
    {
        const std::optional<ProblemLevel> level = LevelOf(kind, kind_);
        if (!level) {
            return;
        }
        LocateUnclosed();
        Locate(base_ + begin);
        GameProblem problem = Made(kind, *level);
        problem.line = places_.Line();
        problem.column = places_.Column();
        problem.begin = base_ + begin;
        problem.end = base_ + end;
        problem.detail = detail;
        problem.color = color_;
        problem.gameLine = gameLine_;
        problem.shown = shown_ + ahead;
        sink_.Problem(problem);
    }

    Sink& sink_;
    TextKind kind_;
    std::string_view text_;
    std::size_t base_ = 0;
    std::size_t limit_ = 0;    // where the view's last step may start
    bool afterBlank_ = true;   // the last thing shown ends a word, or nothing was
    bool afterMarker_ = false; // a code or a reset was the last thing read
    Rgb color_ = kDefaultTextColor;
    bool open_ = false;
    std::size_t unclosedAt_ = 0;
    bool unclosedLocated_ = false;
    std::size_t unclosedLine_ = 1;
    std::size_t unclosedColumn_ = 1;
    std::size_t unclosedGameLine_ = 0;
    std::size_t unclosedShown_ = 0;
    std::size_t gameLine_ = 0; // of what is drawn, the lines the text breaks
    std::size_t shown_ = 0;    // bytes drawn so far
    TextPlaces places_;
    Rgb judged_ = kDefaultTextColor; // the last color whose contrast was measured
    bool faint_ = false;
    SizeCheck size_;
};

} // namespace

GameText ReadAsTheGame(std::string_view text, TextKind kind)
{
    CollectedText collector(text.size());
    Reading<CollectedText> reading(collector, kind);
    reading.Read(text, 0, 0, true);
    reading.Finish(text.size());
    return collector.Take();
}

// The pieces go into a view of their own only around a cut: the bytes that the last piece left
// unread, with the first bytes of the next, enough for anything that starts before the cut.
class GameReader::State
{
public:
    State(GameTextSink& sink, TextKind kind) : reading_(sink, kind) {}

    void Add(std::string_view piece)
    {
        std::size_t from = 0;
        if (!carry_.empty()) {
            const std::size_t carried = carry_.size();
            constexpr std::size_t kJoined = 4 * Reading<GameTextSink>::kLookahead;
            const bool whole = piece.size() < kJoined;
            carry_.append(piece.substr(0, whole ? piece.size() : kJoined));
            const std::size_t carryBase = size_ - carried;
            const std::size_t stop = reading_.Read(carry_, carryBase, 0, false);
            if (whole || stop < carried) {
                // Still waiting for more: what is unread stays in the carry.
                size_ += piece.size();
                Keep(stop);
                return;
            }
            reading_.Leave(stop);
            from = stop - carried;
            carry_.clear();
        }
        const std::size_t base = size_;
        size_ += piece.size();
        const std::size_t stop = reading_.Read(piece, base, from, false);
        reading_.Leave(stop);
        carry_.assign(piece.substr(stop));
    }

    void Finish()
    {
        reading_.Read(carry_, size_ - carry_.size(), 0, true);
        reading_.Finish(size_);
    }

private:
    // Drops the carry's bytes before `stop`, already read.
    void Keep(std::size_t stop)
    {
        reading_.Leave(stop);
        carry_.erase(0, stop);
    }

    Reading<GameTextSink> reading_;
    std::string carry_;
    std::size_t size_ = 0; // bytes given so far
};

GameReader::GameReader(GameTextSink& sink, TextKind kind)
    : state_(std::make_unique<State>(sink, kind))
{
}

GameReader::~GameReader() = default;

void GameReader::Add(std::string_view piece)
{
    state_->Add(piece);
}

void GameReader::Finish()
{
    state_->Finish();
}

} // namespace tintomat
