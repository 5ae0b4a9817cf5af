#include "colorcode/hex_text.h"
#include "colorcode/utf8_characters.h"
#include "game_text.h"
#include "scan/byte_scan.h"

#include <algorithm>
#include <array>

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
// | one string holds at most 1023 bytes of UTF-8; a longer one is cut or       | likely       |
// | crashes the game                                                           |              |
// | the default text color is white, on the tooltips' dark background          | certain      |

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool IsLetter(char c, char lower)
{
    return c == lower || c == lower - 'a' + 'A';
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
    explicit Reading(Sink& sink) : sink_(sink) {}

    // The longest thing read at one place, a color code; a view that is not the text's last
    // stops where fewer bytes than that are left.
    static constexpr std::size_t kLookahead = 10;

    // Reads the view from `from` (a place in it); gives back where it stopped, also a place in
    // it. Only the last view is read to its end. Every place before the view's start must have
    // been left (Leave) first.
    std::size_t Read(std::string_view view, std::size_t base, std::size_t from, bool last)
    {
        text_ = view;
        base_ = base;
        KeepHead();
        const std::size_t limit =
            last ? view.size() : (view.size() > kLookahead ? view.size() - kLookahead : 0);
        std::size_t at = from;
        while (at < limit) {
            at = Step(at);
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
            LocateUnclosed();
            sink_.Problem({ProblemKind::UnclosedColor,
                           true,
                           unclosedLine_,
                           unclosedColumn_,
                           unclosedAt_,
                           unclosedAt_ + 10,
                           {0, 0}});
        }
        AddSize(size);
    }

private:
    // Reads what starts at `at`; returns where the next thing starts.
    std::size_t Step(std::size_t at)
    {
        const char c = text_[at];
        if (!kSpecial[static_cast<unsigned char>(c)]) {
            const std::size_t end = NextSpecial(text_, at + 1);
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

    std::size_t Marker(std::size_t at)
    {
        if (at + 1 == text_.size()) {
            Show("|");
            return at + 1;
        }
        const char next = text_[at + 1];
        if (IsLetter(next, 'c')) {
            if (CodeDigitsFollow(text_, at)) {
                OpenColor(at);
                return at + 10;
            }
            Report(ProblemKind::MalformedColor, at, at + 2);
            Show(text_.substr(at, 2));
            return at + 2;
        }
        if (IsLetter(next, 'r')) {
            if (!open_) {
                Report(ProblemKind::ResetWithoutColor, at, at + 2);
            }
            color_ = kDefaultTextColor;
            open_ = false;
            return at + 2;
        }
        if (IsLetter(next, 'n')) {
            BreakLine();
            return at + 2;
        }
        if (next == '|') {
            Show("|");
            if (at + 2 < text_.size() &&
                (IsLetter(text_[at + 2], 'c') || IsLetter(text_[at + 2], 'r') ||
                 IsLetter(text_[at + 2], 'n'))) {
                Report(ProblemKind::PipeBeforeLetter, at, at + 3, {text_[at + 2], 0});
            }
            return at + 2;
        }
        Show("|");
        return at + 1;
    }

    void OpenColor(std::size_t at)
    {
        const std::string_view digits = text_.substr(at + 2, 8);
        if (ByteOf(digits.substr(0, 2)) != 0xFF) {
            Report(ProblemKind::IgnoredAlpha, at, at + 10, {digits[0], digits[1]});
        }
        color_ = {ByteOf(digits.substr(2, 2)), ByteOf(digits.substr(4, 2)),
                  ByteOf(digits.substr(6, 2))};
        open_ = true;
        // Placed only when something behind it needs placing, or when it is known to stay
        // open: placing every code as it opens would count the columns of the whole text.
        unclosedAt_ = base_ + at;
        unclosedLocated_ = false;
    }

    void Show(std::string_view characters) { sink_.Shown(characters, color_); }

    void BreakLine() { sink_.LineBreak(); }

    void LocateUnclosed()
    {
        if (open_ && !unclosedLocated_) {
            Locate(unclosedAt_);
            unclosedLine_ = line_;
            unclosedColumn_ = column_;
            unclosedLocated_ = true;
        }
    }

    // Places only ever move forward through the text, so finding them costs one pass in all.
    void Locate(std::size_t at)
    {
        while (located_ < at) {
            const std::size_t local = located_ - base_;
            const char c = text_[local];
            if (c == '\n') {
                ++line_;
                column_ = 1;
                ++located_;
            } else if (!kSpecial[static_cast<unsigned char>(c)]) {
                // Plain ASCII, a column a byte, up to the next byte that needs a look.
                const std::size_t end = std::min(NextSpecial(text_, local + 1), at - base_);
                column_ += end - local;
                located_ = base_ + end;
            } else {
                ++column_;
                located_ += Utf8CharacterLength(text_, local);
            }
        }
    }

    void Report(ProblemKind kind, std::size_t begin, std::size_t end,
                std::array<char, 2> detail = {0, 0})
    {
        LocateUnclosed();
        Locate(base_ + begin);
        sink_.Problem(
            {kind, true, line_, column_, base_ + begin, base_ + end, {detail[0], detail[1]}});
    }

    // The size's place needs the text's first bytes only.
    void KeepHead()
    {
        constexpr std::size_t kHead = kGameStringLimit + 4;
        if (base_ + text_.size() > head_.size() && head_.size() < kHead && base_ <= head_.size()) {
            const std::size_t from = head_.size() - base_;
            head_.append(text_.substr(from, std::min(text_.size() - from, kHead - head_.size())));
        }
    }

    void AddSize(std::size_t size)
    {
        if (size <= kGameStringLimit) {
            sink_.Problem({ProblemKind::Size, false, 1, 1, 0, size, {0, 0}});
            return;
        }
        // The part beyond the limit, from the first whole character that does not fit.
        const std::string_view head = head_;
        std::size_t cut = 0;
        std::size_t line = 1;
        std::size_t column = 1;
        while (cut < head.size()) {
            const std::size_t next = cut + Utf8CharacterLength(head, cut);
            if (next > kGameStringLimit) {
                break;
            }
            if (head[cut] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
            cut = next;
        }
        sink_.Problem({ProblemKind::Size, true, line, column, cut, size, {0, 0}});
    }

    Sink& sink_;
    std::string_view text_;
    std::size_t base_ = 0;
    std::string head_;
    Rgb color_ = kDefaultTextColor;
    bool open_ = false;
    std::size_t unclosedAt_ = 0;
    bool unclosedLocated_ = false;
    std::size_t unclosedLine_ = 1;
    std::size_t unclosedColumn_ = 1;
    std::size_t located_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

// Builds the flat GameText: runs of one color within a line.
class Collector final
{
public:
    explicit Collector(std::size_t size) { result_.shown.reserve(size); }

    void Shown(std::string_view characters, Rgb color)
    {
        if (!(color == color_)) {
            Flush();
            color_ = color;
        }
        result_.shown.append(characters);
    }

    void LineBreak()
    {
        Flush();
        result_.lineEnds.push_back(result_.runs.size());
    }

    void Problem(const GameProblem& problem)
    {
        if (problem.kind == ProblemKind::Size) {
            result_.problems.push_back(problem);
            return;
        }
        if (problem.kind != ProblemKind::UnclosedColor) {
            if (result_.problems.size() < kMostProblemsKept) {
                result_.problems.push_back(problem);
            } else {
                ++result_.problemsLeftOut;
            }
            return;
        }
        // In the order of the text, behind the problems found at its code.
        const auto place = std::upper_bound(
            result_.problems.begin(), result_.problems.end(), problem.begin,
            [](std::size_t at, const GameProblem& other) { return at < other.begin; });
        if (place == result_.problems.end() && result_.problems.size() == kMostProblemsKept) {
            ++result_.problemsLeftOut;
            return;
        }
        result_.problems.insert(place, problem);
        if (result_.problems.size() > kMostProblemsKept) {
            result_.problems.pop_back();
            ++result_.problemsLeftOut;
        }
    }

    GameText Take() { return std::move(result_); }

private:
    void Flush()
    {
        if (result_.shown.size() > runStart_) {
            result_.runs.push_back({runStart_, result_.shown.size() - runStart_, color_});
            runStart_ = result_.shown.size();
        }
    }

    GameText result_;
    std::size_t runStart_ = 0;
    Rgb color_ = kDefaultTextColor;
};

} // namespace

GameText ReadAsTheGame(std::string_view text)
{
    Collector collector(text.size());
    Reading<Collector> reading(collector);
    reading.Read(text, 0, 0, true);
    reading.Finish(text.size());
    return collector.Take();
}

// The pieces go into a view of their own only around a cut: the bytes that the last piece left
// unread, with the first bytes of the next, enough for anything that starts before the cut.
class GameReader::State
{
public:
    explicit State(GameTextSink& sink) : reading_(sink) {}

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

GameReader::GameReader(GameTextSink& sink) : state_(std::make_unique<State>(sink)) {}

GameReader::~GameReader() = default;

void GameReader::Add(std::string_view piece)
{
    state_->Add(piece);
}

void GameReader::Finish()
{
    state_->Finish();
}

std::string ProblemMessage(const GameProblem& problem)
{
    const std::string limit = std::to_string(kGameStringLimit);
    switch (problem.kind) {
    case ProblemKind::UnclosedColor:
        return "couleur jamais fermée par « |r » : elle s'étend jusqu'à la fin du texte";
    case ProblemKind::ResetWithoutColor:
        return "« |r » sans couleur ouverte : il n'a aucun effet";
    case ProblemKind::MalformedColor:
        return "« |c » n'est pas suivi de huit chiffres hexadécimaux : le jeu l'affiche tel quel";
    case ProblemKind::IgnoredAlpha: {
        std::string alpha(problem.detail, 2);
        std::transform(alpha.begin(), alpha.end(), alpha.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
        return "transparence " + alpha + " ignorée : le jeu affiche le texte opaque";
    }
    case ProblemKind::PipeBeforeLetter:
        return "« ||" + std::string(1, problem.detail[0]) +
               " » : le jeu affiche une barre puis la lettre, pas un code";
    case ProblemKind::Size:
        if (!problem.warning) {
            return "taille : " + std::to_string(problem.end) + " octets sur les " + limit +
                   " permis pour une chaîne du jeu";
        }
        return "taille : " + std::to_string(problem.end) + " octets, au-delà des " + limit +
               " permis pour une chaîne du jeu : le texte sera coupé ou fera planter le jeu";
    }
    return {};
}

} // namespace tintomat
