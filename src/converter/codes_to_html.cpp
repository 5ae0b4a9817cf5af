#include "codes_to_html.h"

#include "byte_scan.h"
#include "colorcode/hex_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tintomat {

namespace {

constexpr std::string_view kSpace = "&#160;";
constexpr std::string_view kLineBreak = "<br>";
constexpr std::string_view kEscapedPipe = "&#124;";

// All state of one conversion, in one left-to-right pass. Positions are byte offsets into the
// input. Spaces and "|n" are rewritten only as the output is written: their replacements hold no
// pipe, and none of them can stand inside an opening marker and its eight digits without failing
// the digit check there as well, so the markers and pairs are the same in the input as in the
// prepared text.
//
// Each opening marker is paired with the first closing marker behind its "c". A pair whose digits
// fail is escaped; the next pair then lies behind both of its markers, so neither scan ever goes
// back. An escaped opener's pipe is written at once; its closer's when the output reaches it.
class Conversion
{
public:
    // The window must stay responsive on any text: the conversion hands control back to the event
    // loop after about bytesPerYield bytes worked through (scanned, or written out), and it charges
    // at least one byte for every yield, so there is never more than one yield per byte.
    Conversion(std::string_view text, const ConversionHooks& hooks)
        : text_(text), hooks_(hooks), bytesPerYield_(std::max<std::size_t>(1, hooks.bytesPerYield)),
          budget_(bytesPerYield_)
    {
    }

    std::optional<std::string> Run()
    {
        // Each space grows by 5 bytes and each pipe by at most 7 (half a converted pair): one
        // allocation holds the whole fragment.
        const ByteCounts counts = CountSpacesAndPipes(text_);
        out_.reserve(text_.size() + 5 * counts.spaces + 7 * counts.pipes);
        cursor_ = end_ = out_.data();

        std::size_t consumed = 0;  // start of the working text
        std::size_t openFrom = 0;  // where the next opening marker may start
        std::size_t closeFrom = 0; // no unused closing marker stands in front of this
        for (;;) {
            const std::size_t open = FindMarker('c', openFrom);
            if (open == npos) {
                break;
            }
            // No closing marker behind this opening one means none behind any later one either:
            // the rest is plain text.
            const std::size_t close = FindMarker('r', std::max(closeFrom, open + 2));
            if (close == npos) {
                break;
            }
            if (!DigitsFollow(open)) {
                // Every escaped pipe in front of this opener is known by now: the text up to it is
                // final. Its closer may lie behind later openers and waits in the list.
                WritePrepared(consumed, open);
                Write(kEscapedPipe);
                consumed = open + 1;
                if (nextClose_ == escapedClose_.size()) {
                    escapedClose_.clear();
                    nextClose_ = 0;
                    nextEscaped_ = close;
                }
                escapedClose_.push_back(close);
                openFrom = open + 2;
                closeFrom = close + 2;
                continue;
            }
            if (hooks_.cancelRequested && hooks_.cancelRequested()) {
                return std::nullopt;
            }
            WritePrepared(consumed, open);
            Write("<font color=");
            Write(text_.substr(open + 4, 6));
            Write(">");
            WritePrepared(open + 10, close);
            Write("</font>");
            consumed = openFrom = closeFrom = close + 2;
            if (hooks_.segmentConverted) {
                hooks_.segmentConverted();
            }
        }
        WritePrepared(consumed, text_.size());
        out_.resize(Written());
        return std::move(out_);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    void Charge(std::size_t bytes)
    {
        if (bytes < budget_) {
            budget_ -= bytes;
            return;
        }
        budget_ = bytesPerYield_;
        if (hooks_.yieldToEventLoop) {
            hooks_.yieldToEventLoop();
        }
    }

    // First position at or after `from` where a pipe is followed by `letter`; npos when none.
    std::size_t FindMarker(char letter, std::size_t from)
    {
        const std::size_t lastStart = text_.empty() ? 0 : text_.size() - 1;
        while (from < lastStart) {
            const std::size_t chunkEnd = std::min(lastStart, from + budget_);
            const std::size_t hit = FindBytePair(text_, from, chunkEnd, '|', letter);
            if (hit != chunkEnd) {
                Charge(hit + 1 - from);
                return hit;
            }
            Charge(chunkEnd - from);
            from = chunkEnd;
        }
        return npos;
    }

    bool DigitsFollow(std::size_t open) const
    {
        if (text_.size() - open < 10) {
            return false;
        }
        for (std::size_t at = open + 2; at < open + 10; ++at) {
            if (!IsHexDigit(text_[at])) {
                return false;
            }
        }
        return true;
    }

    // The many short pieces between codes are copied through a cursor, not appended by a call
    // that checks the room each time. The string is lengthened inside its reserved room a slice
    // at a time, just ahead of the cursor: only the pages about to be written are touched.
    void Write(std::string_view bytes)
    {
        if (static_cast<std::size_t>(end_ - cursor_) < bytes.size()) {
            MakeRoom(bytes.size());
        }
        std::memcpy(cursor_, bytes.data(), bytes.size());
        cursor_ += bytes.size();
    }

    std::size_t Written() const { return static_cast<std::size_t>(cursor_ - out_.data()); }

    void MakeRoom(std::size_t bytes)
    {
        constexpr std::size_t kSlice = 64 << 10;
        const std::size_t written = Written();
        out_.resize(std::max(written + bytes, std::min(out_.capacity(), out_.size() + kSlice)));
        cursor_ = out_.data() + written;
        end_ = out_.data() + out_.size();
    }

    // Writes text_[from, to) as prepared text, with the pipes of escaped codes as &#124;. A range
    // never starts or ends inside a "|n": its ends touch markers and digits only.
    void WritePrepared(std::size_t from, std::size_t to)
    {
        while (from < to) {
            std::size_t chunkEnd = std::min({to, from + budget_, nextEscaped_});
            // A chunk cut between the pipe and the "n" of a line break would show both as text.
            if (chunkEnd > from && chunkEnd < to && text_[chunkEnd - 1] == '|' &&
                text_[chunkEnd] == 'n') {
                ++chunkEnd;
            }
            const std::size_t special = FindSpaceOrLineBreak(text_, from, chunkEnd);
            Write(text_.substr(from, special - from));
            std::size_t next = special;
            if (special == nextEscaped_) {
                Write(kEscapedPipe);
                ++nextClose_;
                nextEscaped_ = nextClose_ < escapedClose_.size() ? escapedClose_[nextClose_] : npos;
                ++next;
            } else if (special != chunkEnd && text_[special] == ' ') {
                // Runs of spaces are common (indentation, alignment): write them in one go.
                do {
                    Write(kSpace);
                    ++next;
                } while (next < chunkEnd && text_[next] == ' ');
            } else if (special != chunkEnd) {
                Write(kLineBreak);
                next += 2;
            }
            Charge(next - from);
            from = next;
        }
    }

    std::string_view text_;
    const ConversionHooks& hooks_;
    std::string out_;
    char* cursor_ = nullptr; // where out_'s written bytes end
    char* end_ = nullptr;    // where its length ends
    const std::size_t bytesPerYield_;
    std::size_t budget_;
    // The closing pipes of escaped codes, rising, that may still lie ahead of the output: it has
    // written those in front of nextClose_. The list starts over whenever all are written, so it
    // holds only the closers of escaped codes nested in one another.
    std::vector<std::size_t> escapedClose_;
    std::size_t nextClose_ = 0;
    std::size_t nextEscaped_ = npos; // escapedClose_[nextClose_], npos when all are written
};

} // namespace

std::optional<std::string> ConvertCodesToHtml(std::string_view text, const ConversionHooks& hooks)
{
    return Conversion(text, hooks).Run();
}

} // namespace tintomat
