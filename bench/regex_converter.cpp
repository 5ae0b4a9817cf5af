#include "regex_converter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <cstring>
#include <pcre2.h>
#include <stdexcept>

namespace tintomat::bench {

namespace {

PCRE2_SPTR Units(std::string_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.data());
}

// Output memory with room for the most a pass can write, touched only where it is written.
class OutputWriter
{
public:
    explicit OutputWriter(std::size_t room) : bytes_(new char[room]) {}

    void Write(std::string_view piece)
    {
        std::memcpy(bytes_.get() + size_, piece.data(), piece.size());
        size_ += piece.size();
    }

    RegexConverter::Output Take() { return {std::move(bytes_), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

} // namespace

// One compiled expression and its match data, matched with the just-in-time code directly.
struct RegexConverter::Pattern
{
    explicit Pattern(std::string_view expression)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(Units(expression), expression.size(), PCRE2_DOTALL, &error, &offset,
                              nullptr);
        if (code_ == nullptr || pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE) != 0) {
            throw std::runtime_error("regular expression not compiled");
        }
        match_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~Pattern()
    {
        pcre2_match_data_free(match_);
        pcre2_code_free(code_);
    }
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // Calls replace(where the text since the last match starts, the match's offsets) for each
    // match, left to right, and gives back where the last one ended.
    template <typename Replace>
    std::size_t EachMatch(std::string_view subject, Replace replace) const
    {
        std::size_t from = 0;
        while (pcre2_jit_match(code_, Units(subject), subject.size(), from, 0, match_, nullptr) >=
               0) {
            const PCRE2_SIZE* const found = pcre2_get_ovector_pointer(match_);
            replace(from, found);
            from = found[1];
        }
        return from;
    }

    pcre2_code* code_ = nullptr;
    pcre2_match_data* match_ = nullptr;
};

RegexConverter::RegexConverter()
    : entities_(std::make_unique<Pattern>("( )|\\|n")),
      pairs_(std::make_unique<Pattern>("\\|c(?:[0-9A-Fa-f]{2}([0-9A-Fa-f]{6})|)(.*?)\\|r"))
{
}

RegexConverter::~RegexConverter() = default;

RegexConverter::Output RegexConverter::Convert(std::string_view text) const
{
    // A space becomes six bytes, the most any byte grows by.
    OutputWriter prepared(text.size() * 6 + 16);
    const std::size_t preparedEnd =
        entities_->EachMatch(text, [&](std::size_t from, const PCRE2_SIZE* found) {
            prepared.Write(text.substr(from, found[0] - from));
            prepared.Write(found[2] != PCRE2_UNSET ? "&#160;" : "<br>");
        });
    prepared.Write(text.substr(preparedEnd));
    const Output entities = prepared.Take();

    // "|c|r" becomes fourteen bytes, 3.5 per byte; a pair grows less.
    const std::string_view work = entities.View();
    OutputWriter html(work.size() * 4 + 16);
    const std::size_t htmlEnd =
        pairs_->EachMatch(work, [&](std::size_t from, const PCRE2_SIZE* found) {
            html.Write(work.substr(from, found[0] - from));
            const std::string_view content = work.substr(found[4], found[5] - found[4]);
            if (found[2] != PCRE2_UNSET) {
                html.Write("<font color=");
                html.Write(work.substr(found[2], 6));
                html.Write(">");
                html.Write(content);
                html.Write("</font>");
            } else {
                html.Write("&#124;c");
                html.Write(content);
                html.Write("&#124;r");
            }
        });
    html.Write(work.substr(htmlEnd));
    return html.Take();
}

} // namespace tintomat::bench
