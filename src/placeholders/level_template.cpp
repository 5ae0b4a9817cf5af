#include "level_template.h"

#include "placeholder_fill.h"
#include "placeholder_text.h"

#include <cctype>

namespace tintomat {

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

bool HexDigit(char c)
{
    return Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Walks the text outside placeholders and color codes: `plain` gets each such stretch.
template <typename Plain, typename Kept>
void WalkPlain(std::string_view text, Plain plain, Kept kept)
{
    std::size_t at = 0;
    auto walkCodes = [&](std::string_view piece) {
        std::size_t from = 0;
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            if (piece[i] != '|') {
                continue;
            }
            std::size_t length = 0;
            const char next = piece[i + 1];
            if ((next == 'c' || next == 'C') && i + 10 <= piece.size()) {
                length = 10;
                for (std::size_t j = i + 2; j < i + 10; ++j) {
                    length = HexDigit(piece[j]) ? length : 0;
                }
            } else if (next == 'r' || next == 'R' || next == 'n' || next == 'N') {
                length = 2;
            }
            if (length != 0) {
                plain(piece.substr(from, i - from));
                kept(piece.substr(i, length));
                from = i + length;
                i += length - 1;
            }
        }
        plain(piece.substr(from));
    };
    for (const Placeholder& placeholder : FindPlaceholders(text)) {
        walkCodes(text.substr(at, placeholder.begin - at));
        kept(text.substr(placeholder.begin, placeholder.end - placeholder.begin));
        at = placeholder.end;
    }
    walkCodes(text.substr(at));
}

} // namespace

LevelFromTemplate MakeLevel(std::string_view templateText, int level)
{
    LevelFromTemplate made;
    made.text = WithPlaceholderLevel(templateText, level);
    WalkPlain(
        templateText,
        [&](std::string_view plain) {
            for (std::size_t i = 0; i < plain.size();) {
                // "%d" is the game's own, and the digits of a word ("A2") are no number.
                const bool wordBefore =
                    i > 0 && (std::isalpha(static_cast<unsigned char>(plain[i - 1])) != 0);
                if (!Digit(plain[i]) || wordBefore) {
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < plain.size() &&
                       (Digit(plain[end]) || ((plain[end] == '.' || plain[end] == ',') &&
                                              end + 1 < plain.size() && Digit(plain[end + 1])))) {
                    ++end;
                }
                made.handNumbers.emplace_back(plain.substr(i, end - i));
                i = end;
            }
        },
        [](std::string_view) {});
    return made;
}

std::vector<TextWord> WordsBesideNumbers(std::string_view text)
{
    std::vector<TextWord> words;
    TextWord word;
    auto flush = [&] {
        if (!word.typed.empty()) {
            words.push_back(std::move(word));
            word = TextWord{};
        }
    };
    WalkPlain(
        text,
        [&](std::string_view plain) {
            for (const char c : plain) {
                if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                    flush();
                    continue;
                }
                word.typed += c;
                std::string& compared = word.compared;
                if (Digit(c)) {
                    // A number stands for any number: "75" and "100" are the same word here.
                    if (compared.empty() || compared.back() != '#') {
                        compared += '#';
                    }
                } else if (!(!compared.empty() && compared.back() == '#' &&
                             (c == '.' || c == ','))) {
                    compared += c;
                }
            }
        },
        [&](std::string_view kept) {
            if (kept.front() != '<') {
                return; // a color code changes no word
            }
            word.typed.append(kept);
            // A placeholder without its level's digits.
            for (const char c : kept) {
                if (!Digit(c) || word.compared.size() < 6) {
                    word.compared += c;
                }
            }
        });
    flush();
    return words;
}

} // namespace tintomat
