#include "codes_to_html.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tintomat {

namespace {

// The window must stay responsive on any text: the conversion hands control back to the event
// loop after at most this many bytes worked through (scanned or written out), so that a yield
// never costs more than the work between two of them.
constexpr std::size_t kBytesPerYield = 4096;

constexpr std::string_view kSpace = "&#160;";
constexpr std::string_view kLineBreak = "<br>";
constexpr std::string_view kEscapedPipe = "&#124;";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// All state of one conversion. Positions are byte offsets into the input. Spaces and "|n" are
// rewritten only as the output is written: their replacements hold no pipe, and none of them can
// fall inside an opening marker and its eight digits without failing the digit check there as
// well, so markers and pairs are the same in the input and in the prepared text.
class Conversion
{
public:
    Conversion(std::string_view text, const ConversionHooks& hooks) : text_(text), hooks_(hooks)
    {
    }

    std::optional<std::string> Run()
    {
        ReserveOutput();
        std::size_t consumed = 0; // start of the working text
        std::size_t openFrom = 0; // where the next opening marker may start
        std::size_t closeFrom = 0; // every closing marker in front of it is taken or escaped
        for (;;) {
            const std::size_t open = FindMarker('c', openFrom);
            if (open == npos) {
                break;
            }
            // A closing marker counts only behind the opening one's "c". If none is there, none
            // is behind any later opening marker either: the rest is plain text.
            const std::size_t close = FindMarker('r', std::max(closeFrom, open + 2));
            if (close == npos) {
                break;
            }
            if (!DigitsFollow(open)) {
                escapedOpen_.push_back(open);
                escapedClose_.push_back(close);
                openFrom = open + 2;
                closeFrom = close + 2;
                continue;
            }
            if (hooks_.cancelRequested && hooks_.cancelRequested()) {
                return std::nullopt;
            }
            Emit(consumed, open);
            out_.append("<font color=").append(text_.substr(open + 4, 6)).append(">");
            Emit(open + 10, close);
            out_.append("</font>");
            consumed = openFrom = closeFrom = close + 2;
            if (hooks_.segmentConverted) {
                hooks_.segmentConverted();
            }
        }
        Emit(consumed, text_.size());
        return std::move(out_);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    void ReserveOutput()
    {
        // Each space grows by 5 bytes and each pipe by at most 7 (half a converted pair), so
        // one allocation always holds the whole fragment.
        const auto spaces = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), ' '));
        const auto pipes = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '|'));
        out_.reserve(text_.size() + 5 * spaces + 7 * pipes);
    }

    // Counts bytes worked through and yields each time another kBytesPerYield are done.
    void Charge(std::size_t bytes)
    {
        if (bytes < budget_) {
            budget_ -= bytes;
        } else {
            budget_ = kBytesPerYield;
            if (hooks_.yieldToEventLoop) {
                hooks_.yieldToEventLoop();
            }
        }
    }

    // First position at or after `from` where a pipe is followed by `letter`; npos when there is
    // none. Both scans start behind every escaped code, so they never meet an escaped pipe.
    std::size_t FindMarker(char letter, std::size_t from)
    {
        const std::size_t size = text_.size();
        while (from + 1 < size) {
            const std::size_t chunkEnd = std::min(size - 1, from + budget_);
            const void* hit = std::memchr(text_.data() + from, '|', chunkEnd - from);
            if (hit == nullptr) {
                Charge(chunkEnd - from);
                from = chunkEnd;
                continue;
            }
            const auto pipe = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
            Charge(pipe + 1 - from);
            from = pipe + 1;
            if (text_[pipe + 1] == letter) {
                return pipe;
            }
        }
        return npos;
    }

    bool DigitsFollow(std::size_t open) const
    {
        if (text_.size() - open < 10) {
            return false;
        }
        for (std::size_t i = open + 2; i < open + 10; ++i) {
            if (!IsHexDigit(text_[i])) {
                return false;
            }
        }
        return true;
    }

    // Writes text_[from, to) as prepared text, escaped pipes as &#124;. A range never starts or
    // ends inside a "|n": its ends touch markers and digits only.
    void Emit(std::size_t from, std::size_t to)
    {
        const char* const base = text_.data();
        while (from < to) {
            const char* const chunkEnd = base + std::min(to, from + budget_);
            const char* const special =
                std::find_if(base + from, chunkEnd, [](char c) { return c == ' ' || c == '|'; });
            const auto stop = static_cast<std::size_t>(special - base);
            out_.append(base + from, stop - from);
            std::size_t next = stop;
            if (special != chunkEnd) {
                next = stop + 1;
                if (*special == ' ') {
                    out_.append(kSpace);
                } else if (IsEscapedPipe(stop)) {
                    out_.append(kEscapedPipe);
                } else if (next < to && text_[next] == 'n') {
                    out_.append(kLineBreak);
                    ++next;
                } else {
                    out_ += '|';
                }
            }
            Charge(next - from);
            from = next;
        }
    }

    bool IsEscapedPipe(std::size_t at)
    {
        // Output is written front to back, so the escaped pipes are met in order.
        if (nextEscapedOpen_ < escapedOpen_.size() && escapedOpen_[nextEscapedOpen_] == at) {
            ++nextEscapedOpen_;
            return true;
        }
        if (nextEscapedClose_ < escapedClose_.size() && escapedClose_[nextEscapedClose_] == at) {
            ++nextEscapedClose_;
            return true;
        }
        return false;
    }

    std::string_view text_;
    const ConversionHooks& hooks_;
    std::string out_;
    std::size_t budget_ = kBytesPerYield;
    // Positions of the pipes of escaped codes, each list rising.
    std::vector<std::size_t> escapedOpen_;
    std::vector<std::size_t> escapedClose_;
    std::size_t nextEscapedOpen_ = 0;
    std::size_t nextEscapedClose_ = 0;
};

} // namespace

std::optional<std::string> ConvertCodesToHtml(std::string_view text, const ConversionHooks& hooks)
{
    return Conversion(text, hooks).Run();
}

} // namespace tintomat
