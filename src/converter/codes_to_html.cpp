#include "codes_to_html.h"

#include "colorcode/game_markup.h"
#include "colorcode/hex_text.h"
#include "page_markup.h"
#include "scan/byte_scan.h"

#include <algorithm>
#include <cstring>

namespace tintomat {

namespace {

constexpr std::string_view kSpace = PageMarkup::kSpace;
constexpr std::string_view kLineBreak = PageMarkup::kLineBreak;
constexpr std::string_view kEscapedPipe = PageMarkup::kEscapedPipe;

// All state of one conversion, in one left-to-right pass over the input that stops only at the
// bytes that can matter: spaces, "|n", and the markers that the pairing is waiting for. Spaces
// and "|n" become their replacements wherever they stand: those hold no pipe, and none of them
// can stand inside an opening marker and its eight digits without failing the digit check there
// as well, so rewriting them first would leave the same markers and pairs.
//
// Each opening marker is paired with the first closing marker behind its "c" that no earlier
// opener has taken. A pair whose digits fail is escaped: both pipes become &#124;, and the
// openers behind its "c" are still paired. A pair that passes becomes a font tag, and the openers
// inside it are plain text. An opener with no closer left for it ends the pairing: the rest is
// plain text but for the closers already taken.
//
// The closers taken by escaped openers are the next ones the pass meets, so a count of them is
// all it carries. Only an opener met while that count is not zero needs to know where they are,
// to tell whether one more closer is left: the pass then looks ahead for them, never over the
// same bytes twice, until the count falls back to zero.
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
        const ByteCounts counts = CountTwoBytes(text_, ' ', '|');
        const std::size_t whole = text_.size() + 5 * counts.first + 7 * counts.second;
        out_.reserve(pieces_ ? std::min(whole, hooks_.pieceBytes + kSlice) : whole);
        cursor_ = end_ = out_.data();
        lastCloser_ = FindLastBytePair(text_, '|', 'r');

        std::size_t at = 0;
        while (at < text_.size()) {
            const std::size_t limit = std::min(text_.size(), at + budget_);
            // A space, or a pipe followed by "n", by "c" when openers are paired, by "r" when a
            // closer is awaited: a letter not asked for is replaced by "n", always asked for.
            const bool openers = mode_ == Mode::Pairing;
            const bool closers = mode_ == Mode::InPair || taken_ > 0;
            const char letters[3] = {'n', openers ? 'c' : 'n', closers ? 'r' : 'n'};
            const std::size_t event = FindByteOrPair(text_, at, limit, ' ', '|', letters);
            WriteText(at, event);
            std::size_t next = event;
            if (event != limit) {
                const std::optional<std::size_t> behind = Handle(event, limit);
                if (!behind) {
                    return std::nullopt;
                }
                next = *behind;
            }
            Charge(next - at);
            at = next;
            if (failed_) {
                return std::nullopt;
            }
        }
        out_.resize(Written());
        if (pieces_) {
            if (!out_.empty() && !hooks_.putPiece(out_)) {
                return std::nullopt;
            }
            return std::string();
        }
        return std::move(out_);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;
    static constexpr std::size_t kSlice = 64 << 10;

    enum class Mode
    {
        Pairing, // between pairs: openers are looked at
        InPair,  // inside a converted pair: its closer is awaited
        Plain,   // no closer is left for an opener: no more pairs
    };

    // Writes what the event at `at` stands for and gives back the position behind it; no
    // position when the conversion is cancelled. Runs of spaces end at `limit`.
    std::optional<std::size_t> Handle(std::size_t at, std::size_t limit)
    {
        if (text_[at] == ' ') {
            // Runs of spaces are common (indentation, alignment): write them in one go.
            std::size_t next = at;
            do {
                Write(kSpace);
                ++next;
            } while (next < limit && text_[next] == ' ');
            return next;
        }
        switch (text_[at + 1]) {
        case 'n':
            Write(kLineBreak);
            return at + 2;
        case 'r':
            return Closer(at);
        default:
            return Opener(at);
        }
    }

    std::size_t Closer(std::size_t at)
    {
        if (taken_ > 0) {
            Write(kEscapedPipe);
            if (--taken_ == 0) {
                lastTaken_ = npos;
            }
            return at + 1;
        }
        Write(PageMarkup::kFontEnd);
        mode_ = Mode::Pairing;
        if (hooks_.segmentConverted) {
            hooks_.segmentConverted();
        }
        return at + 2;
    }

    std::optional<std::size_t> Opener(std::size_t at)
    {
        if (!TakeCloserFor(at)) {
            mode_ = Mode::Plain;
            Write("|");
            return at + 1;
        }
        if (!CodeDigitsFollow(text_, at)) {
            Write(kEscapedPipe);
            ++taken_;
            return at + 1;
        }
        if (hooks_.cancelRequested && hooks_.cancelRequested()) {
            return std::nullopt;
        }
        Write(PageMarkup::kFontStart);
        Write(text_.substr(at + 4, 6));
        Write(PageMarkup::kTagEnd);
        mode_ = Mode::InPair;
        // The pair's closer comes behind the taken ones; no opener asks where those are until
        // the pair is closed, and by then none is left.
        lastTaken_ = npos;
        return at + kColorCodeLength;
    }

    // Whether a closer behind the opener at `at` is left once the taken ones are counted out;
    // when there is, it counts as taken from now on (by the caller, for an escaped opener).
    bool TakeCloserFor(std::size_t at)
    {
        if (taken_ == 0) {
            return lastCloser_ != npos && lastCloser_ > at;
        }
        // The taken closers are the next ones behind this opener. Only one can be unplaced: the
        // first escaped opener behind a pair places none, and each opener met afterwards places
        // one more.
        if (lastTaken_ == npos) {
            lastTaken_ = FindCloser(at + 2);
            if (lastTaken_ == npos) {
                return false; // cannot be: the taken closer lies ahead
            }
        }
        const std::size_t next = FindCloser(lastTaken_ + 2);
        if (next == npos) {
            return false;
        }
        lastTaken_ = next;
        return true;
    }

    // First closing marker at or after `from`; npos when none.
    std::size_t FindCloser(std::size_t from)
    {
        if (lastCloser_ == npos || from > lastCloser_) {
            return npos;
        }
        while (from < lastCloser_) {
            const std::size_t chunkEnd = std::min(lastCloser_, from + budget_);
            const std::size_t hit = FindBytePair(text_, from, chunkEnd, '|', 'r');
            if (hit != chunkEnd) {
                Charge(hit + 1 - from);
                return hit;
            }
            Charge(chunkEnd - from);
            from = chunkEnd;
        }
        return lastCloser_;
    }

    void Charge(std::size_t bytes)
    {
        if (bytes < budget_) {
            budget_ -= bytes;
            return;
        }
        // What went past the budget counts toward the next one, so that a long run of work
        // handed in pieces of any size still yields once per bytesPerYield bytes.
        budget_ = bytesPerYield_ - (bytes - budget_) % bytesPerYield_;
        if (hooks_.yieldToEventLoop) {
            hooks_.yieldToEventLoop();
        }
    }

    // The many short pieces between codes are copied through a cursor, not appended by a call
    // that checks the room each time. The string is lengthened inside its reserved room a slice
    // at a time, just ahead of the cursor: only the pages about to be written are touched.
    void Write(std::string_view bytes)
    {
        if (pieces_ && Written() + bytes.size() > hooks_.pieceBytes) {
            Hand(bytes);
            return;
        }
        if (static_cast<std::size_t>(end_ - cursor_) < bytes.size()) {
            MakeRoom(bytes.size());
        }
        std::memcpy(cursor_, bytes.data(), bytes.size());
        cursor_ += bytes.size();
    }

    // Most text between two events is short: up to sixteen bytes go in one load and store, the
    // bytes stored behind them being overwritten by what comes next.
    void WriteText(std::size_t from, std::size_t to)
    {
        constexpr std::size_t kShort = 16;
        if (to - from <= kShort && from + kShort <= text_.size() &&
            static_cast<std::size_t>(end_ - cursor_) >= kShort) {
            std::memcpy(cursor_, text_.data() + from, kShort);
            cursor_ += to - from;
            return;
        }
        Write(text_.substr(from, to - from));
    }

    std::size_t Written() const { return static_cast<std::size_t>(cursor_ - out_.data()); }

    // A full piece goes out, and with it a run too long for the room, straight from the text.
    void Hand(std::string_view bytes)
    {
        const std::string_view written(out_.data(), Written());
        if (failed_ || (!written.empty() && !hooks_.putPiece(written))) {
            failed_ = true;
        }
        cursor_ = out_.data();
        if (bytes.size() > hooks_.pieceBytes) {
            failed_ = failed_ || !hooks_.putPiece(bytes);
            return;
        }
        if (static_cast<std::size_t>(end_ - cursor_) < bytes.size()) {
            MakeRoom(bytes.size());
        }
        std::memcpy(cursor_, bytes.data(), bytes.size());
        cursor_ += bytes.size();
    }

    void MakeRoom(std::size_t bytes)
    {
        const std::size_t written = Written();
        out_.resize(std::max(written + bytes, std::min(out_.capacity(), out_.size() + kSlice)));
        cursor_ = out_.data() + written;
        end_ = out_.data() + out_.size();
    }

    std::string_view text_;
    const ConversionHooks& hooks_;
    const bool pieces_ = static_cast<bool>(hooks_.putPiece);
    bool failed_ = false; // a piece could not be put
    std::string out_;
    char* cursor_ = nullptr; // where out_'s written bytes end
    char* end_ = nullptr;    // where its length ends
    const std::size_t bytesPerYield_;
    std::size_t budget_;
    Mode mode_ = Mode::Pairing;
    std::size_t lastCloser_ = npos;
    // How many closers ahead are taken by escaped openers, and where the last of them is when an
    // opener needed to know; npos otherwise.
    std::size_t taken_ = 0;
    std::size_t lastTaken_ = npos;
};

} // namespace

std::optional<std::string> ConvertCodesToHtml(std::string_view text, const ConversionHooks& hooks)
{
    return Conversion(text, hooks).Run();
}

} // namespace tintomat
