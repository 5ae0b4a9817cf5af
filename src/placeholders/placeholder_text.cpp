/*
 * Scans a text from one '<' to the next and turns each that opens a placeholder into a record of
 * its byte range, object, key, number and modifier. StartsOne decides whether a '<' counts and
 * ReadKey splits the key. FindPlaceholders keeps malformed ones too, told apart by their form, so
 * a caller can report them.
 */
#include "placeholder_text.h"

namespace tintomat {

namespace {

bool IdCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// The start of a placeholder at `at`: "<", four id characters, ",".
bool StartsOne(std::string_view text, std::size_t at)
{
    // The length is tested first, so that text[at + 5] is not read past the end.
    if (at + 6 > text.size() || text[at] != '<' || text[at + 5] != ',') {
        return false;
    }
    for (std::size_t i = at + 1; i < at + 5; ++i) {
        if (!IdCharacter(text[i])) {
            return false;
        }
    }
    return true;
}

// Reads the key, letters then digits, into the placeholder; whether it has that shape.
bool ReadKey(std::string_view key, Placeholder& out)
{
    std::size_t letters = 0;
    while (letters < key.size() && Letter(key[letters])) {
        ++letters;
    }
    std::size_t digits = letters;
    while (digits < key.size() && Digit(key[digits])) {
        ++digits;
    }
    // More than four digits is no level of any object: kept from overflowing.
    if (letters == 0 || digits != key.size() || digits - letters > 4) {
        return false;
    }
    // Written only once the whole key has passed, so a failed read leaves key, name and number as
    // they were. "DataA12" gives the name "DataA" and the number 12; "Cool" gives 0.
    out.key = std::string(key);
    out.keyName = std::string(key.substr(0, letters));
    out.number = 0;
    for (std::size_t i = letters; i < digits; ++i) {
        out.number = out.number * 10 + (key[i] - '0');
    }
    return true;
}

} // namespace

std::vector<Placeholder> FindPlaceholders(std::string_view text)
{
    std::vector<Placeholder> found;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        if (!StartsOne(text, at)) {
            at = text.find('<', at + 1);
            continue;
        }
        Placeholder one;
        one.begin = at;
        one.object = std::string(text.substr(at + 1, 4));
        // A placeholder never spans a line, nor holds another's start.
        const std::size_t close = text.find_first_of(">\r\n<", at + 6);
        if (close == std::string_view::npos || text[close] != '>') {
            one.form = Placeholder::Form::Unclosed;
            one.end = close == std::string_view::npos ? text.size() : close;
            // The result is ignored: the form stays Unclosed either way, and the key stays empty
            // when what was read is not letters then digits.
            ReadKey(text.substr(at + 6, one.end - at - 6), one);
            found.push_back(std::move(one));
            // Resumes at the stopping character itself, as it may open the next placeholder: in
            // "<A000,Cool1<A000,Dur1>" the first ends at 11, where the second begins.
            at = close == std::string_view::npos ? close : text.find('<', close);
            continue;
        }
        one.end = close + 1;
        std::string_view inside = text.substr(at + 6, close - at - 6);
        const std::size_t comma = inside.find(',');
        if (comma != std::string_view::npos) {
            const std::string_view modifier = inside.substr(comma + 1);
            inside = inside.substr(0, comma);
            if (modifier == "%" || modifier == ".") {
                one.modifier = modifier[0];
            } else {
                one.form = Placeholder::Form::BadModifier;
            }
        }
        // Read after the modifier, so when both are wrong BadKey replaces BadModifier.
        if (!ReadKey(inside, one)) {
            one.form = Placeholder::Form::BadKey;
            one.key = std::string(inside);
        }
        found.push_back(std::move(one));
        at = text.find('<', one.end);
    }
    return found;
}

bool HasPlaceholders(std::string_view text)
{
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (StartsOne(text, at)) {
            return true;
        }
    }
    return false;
}

} // namespace tintomat
