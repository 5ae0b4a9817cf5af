#include "colorcode/hex_text.h"
#include "colorcode/utf8_characters.h"
#include "game_text.h"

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

std::uint8_t ByteOf(std::string_view hex)
{
    return static_cast<std::uint8_t>(HexDigitsValue(std::string(hex)) & 0xFF);
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return upper;
}

class Reading
{
public:
    explicit Reading(std::string_view text) : text_(text) { result_.lines.emplace_back(); }

    GameText Run()
    {
        for (std::size_t at = 0; at < text_.size();) {
            at = Step(at);
        }
        Flush();
        if (open_) {
            result_.problems.push_back(unclosed_);
        }
        std::stable_sort(
            result_.problems.begin(), result_.problems.end(),
            [](const GameProblem& a, const GameProblem& b) { return a.begin < b.begin; });
        AddSize();
        return std::move(result_);
    }

private:
    // Reads what starts at `at`; returns where the next thing starts.
    std::size_t Step(std::size_t at)
    {
        const char c = text_[at];
        if (!kSpecial[static_cast<unsigned char>(c)]) {
            std::size_t end = at + 1;
            while (end < text_.size() && !kSpecial[static_cast<unsigned char>(text_[end])]) {
                ++end;
            }
            pending_.append(text_.substr(at, end - at));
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
            pending_ += c;
            return at + 1;
        }
        if (c == '|') {
            return Marker(at);
        }
        const std::size_t length = Utf8CharacterLength(text_, at);
        if (length == 1) {
            pending_.append(kReplacement);
        } else {
            pending_.append(text_.substr(at, length));
        }
        return at + length;
    }

    std::size_t Marker(std::size_t at)
    {
        if (at + 1 == text_.size()) {
            pending_ += '|';
            return at + 1;
        }
        const char next = text_[at + 1];
        if (IsLetter(next, 'c')) {
            if (text_.size() - at >= 10 &&
                std::all_of(text_.begin() + static_cast<std::ptrdiff_t>(at + 2),
                            text_.begin() + static_cast<std::ptrdiff_t>(at + 10), IsHexDigit)) {
                OpenColor(at);
                return at + 10;
            }
            Report(ProblemKind::MalformedColor, at, at + 2,
                   "« |c » n'est pas suivi de huit chiffres hexadécimaux : le jeu l'affiche tel "
                   "quel");
            pending_.append(text_.substr(at, 2));
            return at + 2;
        }
        if (IsLetter(next, 'r')) {
            if (!open_) {
                Report(ProblemKind::ResetWithoutColor, at, at + 2,
                       "« |r » sans couleur ouverte : il n'a aucun effet");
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
            pending_ += '|';
            if (at + 2 < text_.size() &&
                (IsLetter(text_[at + 2], 'c') || IsLetter(text_[at + 2], 'r') ||
                 IsLetter(text_[at + 2], 'n'))) {
                Report(ProblemKind::PipeBeforeLetter, at, at + 3,
                       "« ||" + std::string(1, text_[at + 2]) +
                           " » : le jeu affiche une barre puis la lettre, pas un code");
            }
            return at + 2;
        }
        pending_ += '|';
        return at + 1;
    }

    void OpenColor(std::size_t at)
    {
        const std::string_view digits = text_.substr(at + 2, 8);
        const std::string alpha = Upper(digits.substr(0, 2));
        if (alpha != "FF") {
            Report(ProblemKind::IgnoredAlpha, at, at + 10,
                   "transparence " + alpha + " ignorée : le jeu affiche le texte opaque");
        }
        SetColor({ByteOf(Upper(digits.substr(2, 2))), ByteOf(Upper(digits.substr(4, 2))),
                  ByteOf(Upper(digits.substr(6, 2)))});
        open_ = true;
        unclosed_ = MakeProblem(ProblemKind::UnclosedColor, true, at, at + 10,
                                "couleur jamais fermée par « |r » : elle s'étend jusqu'à la fin "
                                "du texte");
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
        result_.lines.emplace_back();
    }

    void Flush()
    {
        if (!pending_.empty()) {
            result_.lines.back().push_back({std::move(pending_), color_});
            pending_.clear();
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

    GameProblem MakeProblem(ProblemKind kind, bool warning, std::size_t begin, std::size_t end,
                            std::string message)
    {
        GameProblem problem{kind, warning, 0, 0, begin, end, std::move(message)};
        Locate(begin, problem.line, problem.column);
        return problem;
    }

    void Report(ProblemKind kind, std::size_t begin, std::size_t end, std::string message)
    {
        result_.problems.push_back(MakeProblem(kind, true, begin, end, std::move(message)));
    }

    void AddSize()
    {
        const std::size_t size = text_.size();
        if (size <= kGameStringLimit) {
            GameProblem problem{ProblemKind::Size,
                                false,
                                1,
                                1,
                                0,
                                size,
                                "taille : " + std::to_string(size) + " octets sur les " +
                                    std::to_string(kGameStringLimit) +
                                    " permis pour une chaîne du jeu"};
            result_.problems.push_back(std::move(problem));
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
        GameProblem problem{ProblemKind::Size,
                            true,
                            1,
                            1,
                            cut,
                            size,
                            "taille : " + std::to_string(size) + " octets, au-delà des " +
                                std::to_string(kGameStringLimit) +
                                " permis pour une chaîne du jeu : le texte sera coupé ou fera "
                                "planter le jeu"};
        line_ = 1;
        column_ = 1;
        located_ = 0;
        Locate(cut, problem.line, problem.column);
        result_.problems.push_back(std::move(problem));
    }

    std::string_view text_;
    GameText result_;
    std::string pending_;
    Rgb color_ = kDefaultTextColor;
    bool open_ = false;
    GameProblem unclosed_{};
    std::size_t located_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

} // namespace

GameText ReadAsTheGame(std::string_view text)
{
    return Reading(text).Run();
}

} // namespace tintomat
