/*
 * Turns JSON text into a tree of JsonValue by recursive descent: Value looks at the next character
 * and hands over to Members, Items, String, Number or Word, and the first two call Value again one
 * level deeper. They share the position at_, which only moves forward, so each method starts where
 * the last one stopped. A false from Value ends the whole parse, and the half-built tree is
 * dropped with it. Strings are copied out of the text, so the result can outlive it.
 */
#include "json_value.h"

#include "colorcode/decimal_text.h"
#include "colorcode/utf8_characters.h"

#include <cmath>

namespace tintomat {

namespace {

// Deeper documents are no files of the program's, and would cost a stack frame a level.
constexpr int kDeepest = 64;

class Parser
{
public:
    explicit Parser(std::string_view text) : text_(text) {}

    // Reads one value and lets only blanks follow: "1 2" stops at the 2 and gives nothing, as does
    // an empty text, which Value refuses.
    std::optional<JsonValue> Document()
    {
        JsonValue value;
        if (!Value(value, 0)) {
            return std::nullopt;
        }
        SkipBlanks();
        return at_ == text_.size() ? std::optional(std::move(value)) : std::nullopt;
    }

private:
    void SkipBlanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Skips blanks first, so punctuation may have them in front; on a mismatch only those blanks
    // are consumed.
    bool Take(char c)
    {
        SkipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word)
    {
        // Near the end substr gives a shorter piece, which differs from the word, so no separate
        // length check is needed.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth)
    {
        SkipBlanks();
        // The outermost value is at depth 0 and the 64th nested array at 63. That array may be
        // empty, but an item in it would be at depth 64 and is refused.
        if (at_ == text_.size() || depth >= kDeepest) {
            return false;
        }
        switch (text_[at_]) {
        case '{':
            ++at_;
            value.type = JsonValue::Type::Object;
            return Members(value, depth + 1);
        case '[':
            ++at_;
            value.type = JsonValue::Type::Array;
            return Items(value, depth + 1);
        case '"':
            value.type = JsonValue::Type::String;
            return String(value.string);
        case 't':
            value.type = JsonValue::Type::Boolean;
            value.boolean = true;
            return Word("true");
        case 'f':
            value.type = JsonValue::Type::Boolean;
            return Word("false");
        // No type is set for null, since a new JsonValue already has it; false likewise keeps the
        // default boolean.
        case 'n':
            return Word("null");
        default:
            value.type = JsonValue::Type::Number;
            return Number(value.number);
        }
    }

    bool Members(JsonValue& object, int depth)
    {
        if (Take('}')) {
            return true;
        }
        // A comma must be followed by another key, so {"a":1,} is refused. A repeated key is kept
        // as a second member.
        do {
            std::string key;
            SkipBlanks();
            if (at_ == text_.size() || text_[at_] != '"' || !String(key) || !Take(':')) {
                return false;
            }
            JsonValue member;
            if (!Value(member, depth)) {
                return false;
            }
            object.members.emplace_back(std::move(key), std::move(member));
        } while (Take(','));
        return Take('}');
    }

    bool Items(JsonValue& array, int depth)
    {
        if (Take(']')) {
            return true;
        }
        // After a comma Value must find an item: in [1,] the closing bracket reaches Number, which
        // refuses it.
        do {
            JsonValue item;
            if (!Value(item, depth)) {
                return false;
            }
            array.items.push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    // Four hex digits of a "\u" escape.
    std::optional<char32_t> Unit()
    {
        // The callers have consumed text up to at_, which is thus at most the size, and the
        // subtraction cannot wrap.
        if (text_.size() - at_ < 4) {
            return std::nullopt;
        }
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            unit <<= 4;
            if (c >= '0' && c <= '9') {
                unit |= static_cast<char32_t>(c - '0');
            } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
                // Setting bit 0x20 makes the letter lower case: 'C' becomes 'c' and gives 2 + 10 =
                // 12.
                unit |= static_cast<char32_t>((c | 0x20) - 'a' + 10);
            } else {
                return std::nullopt;
            }
        }
        return unit;
    }

    // Picks one to four bytes by the size of the character: U+00E9 becomes C3 A9, U+20AC becomes
    // E2 82 AC. Escape joins or refuses surrogate halves beforehand, so none is encoded here.
    static void AppendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    bool Escape(std::string& out)
    {
        if (at_ == text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::optional<char32_t> unit = Unit();
        if (!unit) {
            return false;
        }
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            // A character beyond the first plane, in two halves.
            if (!Word("\\u")) {
                return false;
            }
            const std::optional<char32_t> low = Unit();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) {
                return false;
            }
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            unit = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
        } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
            // A low half without a high half before it stands for no character.
            return false;
        }
        AppendUtf8(out, *unit);
        return true;
    }

    bool String(std::string& out)
    {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // JSON wants control characters escaped, so a raw line break inside a string is
            // refused.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c == '\\') {
                ++at_;
                if (!Escape(out)) {
                    return false;
                }
                continue;
            }
            // An ASCII character has length 1 too, so the top bit is what tells it from a
            // malformed byte.
            const std::size_t length = Utf8CharacterLength(text_, at_);
            if (length == 1 && static_cast<unsigned char>(c) >= 0x80) {
                return false; // not UTF-8
            }
            out.append(text_.substr(at_, length));
            at_ += length;
        }
        return false;
    }

    bool Digits()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            ++at_;
        }
        return at_ > start;
    }

    bool Number(double& number)
    {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') {
            ++at_;
        }
        const std::size_t integer = at_;
        // A leading zero must be the only integer digit: 0 and 0.5 pass, 01 is refused. Digits has
        // matched at least one, so text_[integer] exists.
        if (!Digits() || (text_[integer] == '0' && at_ - integer > 1)) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!Digits()) {
                return false;
            }
        }
        // The mantissa is converted apart from the exponent: 2.5e3 gives 2.5 here, then 2.5 * 1000
        // = 2500.
        const std::optional<double> mantissa = ParseDecimal(text_.substr(start, at_ - start));
        if (!mantissa) {
            return false;
        }
        number = *mantissa;
        if (at_ < text_.size() && (text_[at_] | 0x20) == 'e') {
            ++at_;
            const bool negative = at_ < text_.size() && text_[at_] == '-';
            if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+')) {
                ++at_;
            }
            const std::size_t exponent = at_;
            if (!Digits()) {
                return false;
            }
            const std::optional<double> power =
                ParseDecimal(text_.substr(exponent, at_ - exponent));
            number *= std::pow(10.0, negative ? -*power : *power);
        }
        // An exponent of 400 makes the power infinite, so 1e400 is refused rather than stored as
        // infinity.
        return std::isfinite(number);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

const JsonValue* JsonValue::Member(std::string_view key) const
{
    // Going backwards meets the last of several equal keys first. The pointer returned leads into
    // members, so it holds only while that vector is unchanged.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->first == key) {
            return &member->second;
        }
    }
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text)
{
    return Parser(text).Document();
}

} // namespace tintomat
