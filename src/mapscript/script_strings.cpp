/*
 * Scans a JASS or Lua script once, front to back, and collects its string literals with their
 * decoded text, place and enclosing call. Reader::Run looks at the byte under at_ and hands
 * strings, rawcodes, comments and long brackets to helpers that move at_ past what they take. The
 * last identifier waits in pending_ until a parenthesis makes it a call; calls_ stacks the open
 * parentheses and counts their commas, and Place reads the top one to name a literal's function
 * and argument. Counted line ends go through NewLine, which keeps line_ and the column counter in
 * step.
 */
#include "script_strings.h"

#include "mapscript/text_natives.h"

#include <cstdint>

namespace tintomat {

namespace {

// ASCII letters only: a byte of 0x80 or more starts no identifier.
bool IdentifierStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IdentifierByte(unsigned char c)
{
    return IdentifierStart(c) || (c >= '0' && c <= '9');
}

// Columns in characters, counted forward only: each literal's column costs the bytes since the
// last one, so a script of long lines stays linear.
class Columns
{
public:
    explicit Columns(std::string_view text) : text_(text) {}
    // Jumps to the line's start without walking there, so lines that hold no literal cost no
    // counting.
    void NewLine(std::size_t lineStart)
    {
        at_ = lineStart;
        column_ = 1;
    }
    // Skips UTF-8 continuation bytes (10xxxxxx): after an "é" that opens the line, two bytes but
    // one character, a quote is at column 2. Offsets must not go backwards within a line, as an
    // earlier one would get the column already reached.
    std::size_t At(std::size_t offset)
    {
        for (; at_ < offset; ++at_) {
            if ((static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80) {
                ++column_;
            }
        }
        return column_;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t column_ = 1;
};

struct OpenCall
{
    std::string_view name; // empty for a parenthesis that calls nothing
    std::size_t argument = 0;
};

// Each branch puts the top bits in the lead byte and six in each byte after it: 0xE9 gives 0xC3
// (0xE9 >> 6 is 3), then 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Gives -1 for a byte that is no hex digit, so callers test for >= 0 before using the value.
int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Goes through one script once. at_ only grows, which Columns::At relies on.
class Reader
{
public:
    Reader(std::string_view script, ScriptLanguage language)
        : s_(script), lua_(language == ScriptLanguage::Lua), columns_(script)
    {
    }

    std::vector<ScriptString> Run()
    {
        while (at_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[at_]);
            if (c == '\n') {
                NewLine(at_ + 1);
                ++at_;
                // A JASS statement is one line: what a line leaves open ends with it.
                if (!lua_) {
                    calls_.clear();
                }
                // The name is dropped at a line end in both languages, while Lua's open calls
                // stay, so that their arguments may run over several lines.
                pending_ = {};
            } else if (c == ' ' || c == '\t' || c == '\r') {
                // Blanks leave pending_ alone, so "Foo (" still calls Foo.
                ++at_;
            } else if (IdentifierStart(c)) {
                const std::size_t start = at_;
                while (at_ < s_.size() && IdentifierByte(static_cast<unsigned char>(s_[at_]))) {
                    ++at_;
                }
                pending_ = s_.substr(start, at_ - start);
            } else if (c >= '0' && c <= '9') {
                // Takes letters too, so that 0x1F goes whole and its "x1F" is not read as a name.
                while (at_ < s_.size() &&
                       (IdentifierByte(static_cast<unsigned char>(s_[at_])) || s_[at_] == '.')) {
                    ++at_;
                }
                pending_ = {};
            } else if (c == '"' || (lua_ && c == '\'')) {
                QuotedString(static_cast<char>(c));
                pending_ = {};
            } else if (c == '\'') {
                Rawcode();
                pending_ = {};
            } else if (c == '/' && !lua_ && Next() == '/') {
                SkipLine();
            } else if (c == '-' && lua_ && Next() == '-') {
                // Steps onto a possible "[", where LongBracketLevel looks. pending_ is kept, so a
                // name followed by a block comment and then "(" is still the one called.
                at_ += 2;
                const std::size_t level = LongBracketLevel();
                if (level != kNoBracket) {
                    LongText(level, nullptr);
                } else {
                    SkipLine();
                }
            } else if (c == '[' && lua_ && LongBracketLevel() != kNoBracket) {
                const std::size_t begin = at_;
                // Line and column are taken before LongText, whose line ends move both counters
                // on.
                const std::size_t line = line_;
                const std::size_t column = columns_.At(begin);
                ScriptString found;
                LongText(LongBracketLevel(), &found.text);
                Place(found, begin, line, column);
                pending_ = {};
            } else if (c == '(') {
                // A parenthesis with no name before it is pushed as well, so that its ")" pops the
                // right entry. In f(a, (b), "x") the inner pair comes and goes, f's commas reach
                // 2, and "x" is f's argument 2.
                calls_.push_back(OpenCall{pending_, 0});
                pending_ = {};
                ++at_;
            } else if (c == ')') {
                // A ")" with nothing open is passed over.
                if (!calls_.empty()) {
                    calls_.pop_back();
                }
                pending_ = {};
                ++at_;
            } else if (c == ',') {
                if (!calls_.empty()) {
                    ++calls_.back().argument;
                }
                pending_ = {};
                ++at_;
            } else if (lua_ && (c == '.' || c == ':') && !pending_.empty()) {
                // obj.method( and obj:method( call the name after the dot.
                ++at_;
            } else {
                // An operator or other byte cuts a name off from what follows: in "a + (b)" the
                // parenthesis calls nothing.
                pending_ = {};
                ++at_;
            }
        }
        return std::move(found_);
    }

private:
    // The largest size_t, because 0 is a real level, that of "[[".
    static constexpr std::size_t kNoBracket = static_cast<std::size_t>(-1);

    // NUL past the end, so a "/" or "-" that closes the script starts no comment.
    char Next() const { return at_ + 1 < s_.size() ? s_[at_ + 1] : '\0'; }

    void NewLine(std::size_t lineStart)
    {
        ++line_;
        columns_.NewLine(lineStart);
    }

    // Stops on the line end and not after it, leaving Run to count the line and clear its state.
    void SkipLine()
    {
        while (at_ < s_.size() && s_[at_] != '\n') {
            ++at_;
        }
    }

    // A backslash takes the next byte with it, so an escaped quote does not close the code. That
    // step of two can land past the end, hence the bound tested again below.
    void Rawcode()
    {
        ++at_;
        while (at_ < s_.size() && s_[at_] != '\'' && s_[at_] != '\n') {
            at_ += s_[at_] == '\\' ? 2 : 1;
        }
        if (at_ < s_.size() && s_[at_] == '\'') {
            ++at_;
        }
    }

    // At "[", "[=…=[": the count of "=", or kNoBracket when it opens no long bracket.
    std::size_t LongBracketLevel() const
    {
        if (at_ >= s_.size() || s_[at_] != '[') {
            return kNoBracket;
        }
        std::size_t i = at_ + 1;
        while (i < s_.size() && s_[i] == '=') {
            ++i;
        }
        // For "[==[" i stops three bytes on, which gives level 2.
        return i < s_.size() && s_[i] == '[' ? i - at_ - 1 : kNoBracket;
    }

    // A long bracket's text, up to its closing bracket of the same level; a line end right
    // after the opening one is not in it.
    void LongText(std::size_t level, std::string* text)
    {
        // Passes both brackets and the "=" between them: four bytes for level 2.
        at_ += level + 2;
        if (at_ < s_.size() && s_[at_] == '\r') {
            ++at_;
        }
        if (at_ < s_.size() && s_[at_] == '\n') {
            ++at_;
            NewLine(at_);
        }
        std::size_t run = at_;
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == ']') {
                std::size_t i = at_ + 1;
                while (i < s_.size() && s_[i] == '=') {
                    ++i;
                }
                if (i < s_.size() && s_[i] == ']' && i - at_ - 1 == level) {
                    // Null when the bracket is a comment, which is walked only for its end and its
                    // lines.
                    if (text) {
                        text->append(s_.substr(run, at_ - run));
                    }
                    at_ = i + 1;
                    return;
                }
                // Resumes at i and not after it, as that byte may open the real closing: at level
                // 0, "]=]]" fails on its first bracket and closes on the last two.
                at_ = i;
            } else {
                if (c == '\n') {
                    NewLine(at_ + 1);
                }
                ++at_;
            }
        }
        if (text) {
            text->append(s_.substr(run));
        }
    }

    // Copies plain bytes in stretches: run marks the first byte not yet copied. For "a\nb" the
    // backslash copies a, Escape adds the line end and run restarts at b, which the closing quote
    // copies.
    void QuotedString(char quote)
    {
        ScriptString found;
        const std::size_t begin = at_;
        const std::size_t line = line_;
        const std::size_t column = columns_.At(begin);
        ++at_;
        std::size_t run = at_;
        std::string& text = found.text;
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == quote) {
                text.append(s_.substr(run, at_ - run));
                ++at_;
                Place(found, begin, line, column);
                return;
            }
            if (c == '\n') {
                // at_ stays on the line end for Run to count, and the unclosed literal is still
                // recorded.
                if (lua_) {
                    break; // a Lua string ends with its line unless escaped
                }
                // In JASS the string goes on over the line end, which stays in its text as part of
                // the current stretch.
                NewLine(at_ + 1);
                ++at_;
                continue;
            }
            if (c != '\\') {
                ++at_;
                continue;
            }
            text.append(s_.substr(run, at_ - run));
            ++at_;
            if (at_ >= s_.size()) {
                break;
            }
            Escape(text);
            run = at_;
        }
        text.append(s_.substr(run, at_ - run));
        Place(found, begin, line, column);
    }

    // After a backslash: the escape's character added, `at_` behind it.
    void Escape(std::string& text)
    {
        // The caller has checked that a byte follows the backslash.
        const auto c = static_cast<unsigned char>(s_[at_]);
        ++at_;
        switch (c) {
        case 'n':
            text += '\n';
            return;
        case 'r':
            text += '\r';
            return;
        case 't':
            text += '\t';
            return;
        case 'b':
            text += '\b';
            return;
        case 'f':
            text += '\f';
            return;
        case '\\':
            text += '\\';
            return;
        case '"':
            text += '"';
            return;
        case '\'':
            text += '\'';
            return;
        default:
            break;
        }
        if (!lua_) {
            text += static_cast<char>(c); // JASS keeps the character an unknown escape names
            return;
        }
        switch (c) {
        case 'a':
            text += '\a';
            return;
        case 'v':
            text += '\v';
            return;
        case '\n':
            text += '\n';
            // at_ is already behind the line end, so it is itself the new line's start.
            NewLine(at_);
            return;
        case '\r':
            text += '\n';
            // A CR LF pair is one line end and gives one '\n'.
            if (at_ < s_.size() && s_[at_] == '\n') {
                ++at_;
            }
            NewLine(at_);
            return;
        case 'z':
            // Adds nothing to the text, but still counts the line ends it passes so that later
            // places stay right.
            while (at_ < s_.size() &&
                   (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r' || s_[at_] == '\n')) {
                if (s_[at_] == '\n') {
                    NewLine(at_ + 1);
                }
                ++at_;
            }
            return;
        case 'x':
            if (at_ + 1 < s_.size() && HexValue(s_[at_]) >= 0 && HexValue(s_[at_ + 1]) >= 0) {
                // \x41 gives 4 × 16 + 1 = 65, "A".
                text += static_cast<char>(HexValue(s_[at_]) * 16 + HexValue(s_[at_ + 1]));
                at_ += 2;
            }
            return;
        case 'u':
            if (at_ < s_.size() && s_[at_] == '{') {
                std::uint32_t code = 0;
                std::size_t i = at_ + 1;
                // The limit is tested before the multiplication: 0x7FFFFFF × 16 + 15 is
                // 0x7FFFFFFF, which still fits 32 bits. A longer number stops on a digit, so the
                // "}" test fails.
                while (i < s_.size() && HexValue(s_[i]) >= 0 && code <= 0x7FFFFFF) {
                    code = code * 16 + static_cast<std::uint32_t>(HexValue(s_[i]));
                    ++i;
                }
                if (i < s_.size() && s_[i] == '}') {
                    AppendUtf8(text, code);
                    at_ = i + 1;
                }
            }
            return;
        default:
            break;
        }
        if (c >= '0' && c <= '9') {
            unsigned value = c - '0';
            // Three digits at most, the first included: \0651 gives byte 65, and the 1 is left as
            // plain text.
            for (int digits = 1; digits < 3 && at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9';
                 ++digits) {
                value = value * 10 + static_cast<unsigned>(s_[at_] - '0');
                ++at_;
            }
            text += static_cast<char>(value & 0xFF);
            return;
        }
        text += static_cast<char>(c);
    }

    // Called once at_ is behind the literal, as end is taken from it; the start, line and column
    // come from before the read. Moves found away, so the caller must be done with it.
    void Place(ScriptString& found, std::size_t begin, std::size_t line, std::size_t column)
    {
        found.begin = begin;
        found.end = at_;
        found.line = line;
        found.column = column;
        // Only the innermost parenthesis counts: in f(("x")) it has no name, so call stays empty
        // and kind unset.
        if (!calls_.empty()) {
            found.call = calls_.back().name;
            found.argument = calls_.back().argument;
            if (!found.call.empty()) {
                found.kind = KindOfArgument(found.call, found.argument);
            }
        }
        found_.push_back(std::move(found));
    }

    std::string_view s_;
    bool lua_;
    Columns columns_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    // Views the script, as do the names in calls_ and in the results, so the script's bytes must
    // outlive the strings returned.
    std::string_view pending_;
    std::vector<OpenCall> calls_;
    std::vector<ScriptString> found_;
};

} // namespace

std::vector<ScriptString> ReadScriptStrings(std::string_view script, ScriptLanguage language)
{
    return Reader(script, language).Run();
}

} // namespace tintomat
