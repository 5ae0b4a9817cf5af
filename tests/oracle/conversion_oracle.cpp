/*
 * Converts color codes to HTML by plain string steps, as a reference to compare a conversion with.
 * Blanks and "|n" are replaced first; then each pass finds the first "|c" that has a closing "|r",
 * moves the finished segment to the output or escapes both markers, and starts again on what is
 * left.
 */
#include "conversion_oracle.h"

namespace tintomat::oracle {

namespace {

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    std::size_t at = 0;
    // The search goes on behind each hit, so inserted text is not searched again. An empty "from"
    // would never move on.
    for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos;
         at = hit + from.size()) {
        result += text.substr(at, hit - at) + to;
    }
    return result + text.substr(at);
}

bool IsHexDigit(char c)
{
    return std::string("0123456789ABCDEFabcdef").find(c) != std::string::npos;
}

// The n characters from position p (counted from 1), fewer at the end, none beyond it.
std::string Mid(const std::string& text, std::size_t p, std::size_t n = std::string::npos)
{
    return p > text.size() ? std::string() : text.substr(p - 1, n);
}

} // namespace

OracleOutcome OracleConvert(const std::string& text, const std::function<bool()>& cancel)
{
    OracleOutcome outcome;
    std::string work = ReplaceAll(ReplaceAll(text, " ", "&#160;"), "|n", "<br>");
    std::string out;
restart:
    for (std::size_t p1 = 1, length = work.size(); p1 <= length; ++p1) {
        if (Mid(work, p1, 2) != "|c") {
            continue;
        }
        std::size_t p2 = 0;
        for (std::size_t q = p1 + 2; q <= work.size(); ++q) {
            if (Mid(work, q, 2) == "|r") {
                p2 = q;
                break;
            }
        }
        if (p2 == 0) {
            continue;
        }
        bool digits = true;
        for (std::size_t i = 2; i <= 9 && digits; ++i) {
            digits = p1 + i <= work.size() && IsHexDigit(work[p1 + i - 1]);
        }
        if (digits) {
            ++outcome.cancelQueries;
            if (cancel && cancel()) {
                return outcome;
            }
            // For "|cFF00FF00ab|r", p1 is 1 and p2 is 13: the color is the six characters from 5,
            // "00FF00", and the text the two from 11, "ab". The eight digits hold no "|", so p2 is
            // at least p1 + 10 and the length cannot wrap.
            out += Mid(work, 1, p1 - 1) + "<font color=" + Mid(work, p1 + 4, 6) + ">" +
                   Mid(work, p1 + 10, p2 - (p1 + 10)) + "</font>";
            work = Mid(work, p2 + 2);
            ++outcome.segments;
            if (work.empty()) {
                break;
            }
        } else {
            // The closing marker goes first: escaping at p1 makes the text five characters longer
            // and would shift p2.
            work = Mid(work, 1, p2 - 1) + "&#124;" + Mid(work, p2 + 1);
            work = Mid(work, 1, p1 - 1) + "&#124;" + Mid(work, p1 + 1);
        }
        goto restart;
    }
    outcome.html = out + work;
    return outcome;
}

} // namespace tintomat::oracle
