#include "colorcode/hex_text.h"
#include "colorcode/utf8_characters.h"
#include "game_text.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Two hex digits of either case, already checked.
// The first byte at or after `at` that ends a run of plain text; the text's size when none.
std::size_t NextSpecial(std::string_view text, std::size_t at)
{
#if defined(__SSE2__)
    const __m128i pipe = _mm_set1_epi8('|');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i markers =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, pipe),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        // The sign bit of each byte marks those that are not ASCII.
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(markers, bytes)));
        if (hits != 0) {
            return at + static_cast<std::size_t>(__builtin_ctz(hits));
        }
    }
#endif
    while (at < text.size() && !kSpecial[static_cast<unsigned char>(text[at])]) {
        ++at;
    }
    return at;
}

std::uint8_t ByteOf(std::string_view hex)
{
    return static_cast<std::uint8_t>(DigitValue(hex[0]) * 16 + DigitValue(hex[1]));
}

class Reading
{
public:
    explicit Reading(std::string_view text) : text_(text) { result_.shown.reserve(text.size()); }

    GameText Run()
    {
        for (std::size_t at = 0; at < text_.size();) {
            at = Step(at);
        }
        BreakLine();
        if (open_) {
            // Placed when it is known to stay open: placing every code as it opens would count
            // the columns of the whole text, where only problems need them.
            GameProblem unclosed{ProblemKind::UnclosedColor, true,  0, 0, unclosedAt_,
                                 unclosedAt_ + 10,           {0, 0}};
            located_ = 0;
            line_ = column_ = 1;
            Locate(unclosedAt_, unclosed.line, unclosed.column);
            // In the order of the text, behind the problems found at its code.
            const auto place = std::upper_bound(
                result_.problems.begin(), result_.problems.end(), unclosedAt_,
                [](std::size_t at, const GameProblem& problem) { return at < problem.begin; });
            result_.problems.insert(place, unclosed);
        }
        AddSize();
        return std::move(result_);
    }

private:
    // Reads what starts at `at`; returns where the next thing starts.
    std::size_t Step(std::size_t at)
    {
        const char c = text_[at];
        if (!kSpecial[static_cast<unsigned char>(c)]) {
            const std::size_t end = NextSpecial(text_, at + 1);
            result_.shown.append(text_.substr(at, end - at));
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
            result_.shown += c;
            return at + 1;
        }
        if (c == '|') {
            return Marker(at);
        }
        const std::size_t length = Utf8CharacterLength(text_, at);
        if (length == 1) {
            result_.shown.append(kReplacement);
        } else {
            result_.shown.append(text_.substr(at, length));
        }
        return at + length;
    }

    std::size_t Marker(std::size_t at)
    {
        if (at + 1 == text_.size()) {
            result_.shown += '|';
            return at + 1;
        }
        const char next = text_[at + 1];
        if (IsLetter(next, 'c')) {
            if (CodeDigitsFollow(text_, at)) {
                OpenColor(at);
                return at + 10;
            }
            Report(ProblemKind::MalformedColor, at, at + 2);
            result_.shown.append(text_.substr(at, 2));
            return at + 2;
        }
        if (IsLetter(next, 'r')) {
            if (!open_) {
                Report(ProblemKind::ResetWithoutColor, at, at + 2);
            }
            SetColor(kDefaultTextColor);
            open_ = false;
            return at + 2;
        }
        if (IsLetter(next, 'n')) {
            BreakLine();
            return at + 2;
        }
        if (next == '|') {
            result_.shown += '|';
            if (at + 2 < text_.size() &&
                (IsLetter(text_[at + 2], 'c') || IsLetter(text_[at + 2], 'r') ||
                 IsLetter(text_[at + 2], 'n'))) {
                Report(ProblemKind::PipeBeforeLetter, at, at + 3, {text_[at + 2], 0});
            }
            return at + 2;
        }
        result_.shown += '|';
        return at + 1;
    }

    void OpenColor(std::size_t at)
    {
        const std::string_view digits = text_.substr(at + 2, 8);
        if (ByteOf(digits.substr(0, 2)) != 0xFF) {
            Report(ProblemKind::IgnoredAlpha, at, at + 10, {digits[0], digits[1]});
        }
        SetColor({ByteOf(digits.substr(2, 2)), ByteOf(digits.substr(4, 2)),
                  ByteOf(digits.substr(6, 2))});
        open_ = true;
        unclosedAt_ = at;
    }

    void SetColor(Rgb color)
    {
        if (!(color == color_)) {
            Flush();
            color_ = color;
        }
    }

    void BreakLine()
    {
        Flush();
        result_.lineEnds.push_back(result_.runs.size());
    }

    void Flush()
    {
        if (result_.shown.size() > runStart_) {
            result_.runs.push_back({runStart_, result_.shown.size() - runStart_, color_});
            runStart_ = result_.shown.size();
        }
    }

    // Places only ever move forward through the text, so finding them costs one pass in all.
    void Locate(std::size_t at, std::size_t& line, std::size_t& column)
    {
        while (located_ < at) {
            if (text_[located_] == '\n') {
                ++line_;
                column_ = 1;
                ++located_;
            } else {
                ++column_;
                located_ += Utf8CharacterLength(text_, located_);
            }
        }
        line = line_;
        column = column_;
    }

    void Report(ProblemKind kind, std::size_t begin, std::size_t end,
                std::array<char, 2> detail = {0, 0})
    {
        GameProblem problem{kind, true, 0, 0, begin, end, {detail[0], detail[1]}};
        Locate(begin, problem.line, problem.column);
        result_.problems.push_back(problem);
    }

    void AddSize()
    {
        const std::size_t size = text_.size();
        if (size <= kGameStringLimit) {
            result_.problems.push_back({ProblemKind::Size, false, 1, 1, 0, size, {0, 0}});
            return;
        }
        // The part beyond the limit, from the first whole character that does not fit.
        std::size_t cut = 0;
        while (cut < size) {
            const std::size_t next = cut + Utf8CharacterLength(text_, cut);
            if (next > kGameStringLimit) {
                break;
            }
            cut = next;
        }
        GameProblem problem{ProblemKind::Size, true, 1, 1, cut, size, {0, 0}};
        line_ = 1;
        column_ = 1;
        located_ = 0;
        Locate(cut, problem.line, problem.column);
        result_.problems.push_back(std::move(problem));
    }

    std::string_view text_;
    GameText result_;
    std::size_t runStart_ = 0;
    Rgb color_ = kDefaultTextColor;
    bool open_ = false;
    std::size_t unclosedAt_ = 0;
    std::size_t located_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

} // namespace

GameText ReadAsTheGame(std::string_view text)
{
    return Reading(text).Run();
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
