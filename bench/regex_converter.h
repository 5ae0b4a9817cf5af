#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tintomat::bench {

// The converter written with regular expressions, on PCRE2 with its just-in-time compiler, in
// the fastest way it offers: a loop of matches that copies the text between them. One pass turns
// spaces and "|n" into entities and <br>, a second one pairs each "|c" with the first "|r" behind
// it, as a font tag when eight hex digits follow and with both pipes as &#124; otherwise. A global
// replacement goes on behind each pair, so unlike the program it does not look for openers again
// inside an escaped pair; on texts without such nesting both write the same bytes.
class RegexConverter
{
public:
    // What a replacement wrote, in memory that is touched only where it was written.
    struct Output
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::string_view View() const { return {bytes.get(), size}; }
    };

    RegexConverter();
    ~RegexConverter();
    RegexConverter(const RegexConverter&) = delete;
    RegexConverter& operator=(const RegexConverter&) = delete;

    Output Convert(std::string_view text) const;

private:
    struct Pattern;
    std::unique_ptr<Pattern> entities_;
    std::unique_ptr<Pattern> pairs_;
};

} // namespace tintomat::bench
