#include "page_loader.h"

#include "colorcode/hex_text.h"
#include "converter/page_markup.h"
#include "page/preview_page.h"
#include "page_pieces.h"
#include "windows1252.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintomat {

namespace {

constexpr QByteArrayView View(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

// The program's own markup, as the converter writes it.
constexpr QByteArrayView kLineBreak = View(PageMarkup::kLineBreak);
constexpr QByteArrayView kFontEnd = View(PageMarkup::kFontEnd);
constexpr QByteArrayView kFontStart = View(PageMarkup::kFontStart);
constexpr QByteArrayView kTagEnd = View(PageMarkup::kTagEnd);

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool At(const QByteArray& page, qsizetype at, QByteArrayView what)
{
    return QByteArrayView(page).sliced(at).startsWith(what);
}

// The length of the program's own "<font color=RRGGBB>" at `at`, or 0.
qsizetype FontStartLength(const QByteArray& page, qsizetype at)
{
    const qsizetype length = kFontStart.size() + 6 + kTagEnd.size();
    if (page.size() - at < length || !At(page, at, kFontStart) ||
        !At(page, at + length - kTagEnd.size(), kTagEnd)) {
        return 0;
    }
    const std::string_view digits(page.constData() + at + kFontStart.size(), 6);
    return AllHexDigits(digits) ? length : 0;
}

// The character of "&#N;" at `at` and the reference's length, or a length of 0.
std::pair<char32_t, qsizetype> Reference(const QByteArray& page, qsizetype at, qsizetype end)
{
    if (end - at < 4 || page[at] != '&' || page[at + 1] != '#') {
        return {0, 0};
    }
    char32_t value = 0;
    qsizetype i = at + 2;
    for (; i < end && i - at < 10 && page[i] >= '0' && page[i] <= '9'; ++i) {
        value = value * 10 + static_cast<char32_t>(page[i] - '0');
    }
    if (i == at + 2 || i >= end || page[i] != ';' || value == 0 || value > 0x10FFFF ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        return {0, 0};
    }
    return {value, i + 1 - at};
}

// The first '<' or '&' in [from, to), or `to`.
qsizetype NextMarkup(const QByteArray& page, qsizetype from, qsizetype to)
{
    const char* const data = page.constData();
#if defined(__SSE2__)
    const __m128i less = _mm_set1_epi8('<');
    const __m128i ampersand = _mm_set1_epi8('&');
    for (; from + 16 <= to; from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, less), _mm_cmpeq_epi8(bytes, ampersand))));
        if (hits != 0) {
            return from + static_cast<qsizetype>(__builtin_ctz(hits));
        }
    }
#endif
    while (from < to && data[from] != '<' && data[from] != '&') {
        ++from;
    }
    return from;
}

// The first markup in [from, to) that is not the program's own, or -1.
qsizetype FirstForeign(const QByteArray& page, qsizetype from, qsizetype to, qsizetype end)
{
    for (qsizetype at = NextMarkup(page, from, to); at < to; at = NextMarkup(page, at + 1, to)) {
        if (page[at] == '<') {
            if (At(page, at, kLineBreak) || At(page, at, kFontEnd) ||
                FontStartLength(page, at) > 0) {
                continue;
            }
            return at;
        }
        if (Reference(page, at, end).second == 0) {
            return at;
        }
    }
    return -1;
}

} // namespace

PageLoader::PageLoader(QByteArray page, QTextDocument* document)
    : page_(std::move(page)), cursor_(document)
{
    const QByteArrayView start = View(kPageStart);
    const QByteArray tail = "\r\n" + View(kPageEnd).toByteArray() + "\r\n";
    const qsizetype bodyStart = start.size();
    if (!page_.startsWith(start) || !page_.endsWith(tail) ||
        page_.size() < bodyStart + tail.size()) {
        foreign_ = true;
        return;
    }
    // The line ends around the body are part of it, as blanks. Whether the body holds other
    // markup is found as it is read.
    at_ = bodyStart;
    end_ = page_.size() - tail.size() + 2;
}

bool PageLoader::Step(qsizetype bytes)
{
    if (Done()) {
        return false;
    }
    const qsizetype until = std::min(end_, at_ + std::max<qsizetype>(1, bytes));
    cursor_.beginEditBlock();
    StepOwnMarkup(until);
    // A line of the page grown past a piece's length goes on in a block of its own, marked as
    // continuing it: Qt lays a block out again each time it grows.
    if (cursor_.block().length() > kPagePieceLength && !Done()) {
        ContinueInNewPiece(cursor_, plain_);
    }
    cursor_.endEditBlock();
    return !Done();
}

void PageLoader::StepOwnMarkup(qsizetype until)
{
    // At markup of any other kind the loader stops: the page is Qt's reader's, whole.
    if (FirstForeign(page_, at_, until, end_) >= 0) {
        foreign_ = true;
        return;
    }
    qsizetype text = at_; // start of the plain bytes not yet taken
    while (at_ < until) {
        const char c = page_[at_];
        if (c != '<' && c != '&' && !IsBlank(c)) {
            ++at_;
            continue;
        }
        AddText(text, at_);
        if (IsBlank(c)) {
            // A run of blanks reads as one, and as none at a line's start.
            if (!afterBlank_) {
                pending_ += u' ';
                afterBlank_ = true;
            }
            ++at_;
        } else if (c == '&') {
            // The scan ahead let through only whole references and the program's own tags;
            // should anything else ever get here, it moves on as a character.
            const auto [character, length] = Reference(page_, at_, end_);
            AddCharacter(length > 0 ? character : U'&');
            at_ += std::max<qsizetype>(1, length);
        } else if (At(page_, at_, kLineBreak)) {
            NewBlock();
            at_ += kLineBreak.size();
        } else if (At(page_, at_, kFontEnd)) {
            FlushText();
            if (!colors_.isEmpty()) {
                colors_.removeLast();
            }
            at_ += kFontEnd.size();
        } else {
            const qsizetype length = FontStartLength(page_, at_);
            if (length == 0) {
                AddCharacter(U'<');
                ++at_;
            } else {
                FlushText();
                colors_.append(FormatOf(
                    QByteArrayView(page_).sliced(at_ + kFontStart.size(), 6).toUInt(nullptr, 16)));
                at_ += length;
            }
        }
        text = at_;
    }
    AddText(text, at_);
    FlushText();
}

void PageLoader::AddText(qsizetype from, qsizetype to)
{
    if (to > from) {
        AppendWindows1252(QByteArrayView(page_).sliced(from, to - from), pending_);
        afterBlank_ = false;
    }
}

void PageLoader::AddCharacter(char32_t c)
{
    pending_ += QChar::fromUcs4(c);
    afterBlank_ = false;
}

void PageLoader::FlushText()
{
    if (pending_.isEmpty()) {
        return;
    }
    cursor_.insertText(pending_, colors_.isEmpty() ? plain_ : colors_.last());
    // Emptied, not released: the next run of text fills the same room.
    pending_.resize(0);
}

const QTextCharFormat& PageLoader::FormatOf(QRgb color)
{
    // A page uses a few colors over and over: the document finds a format it was given before
    // faster than one made anew.
    auto found = formats_.find(color);
    if (found == formats_.end()) {
        QTextCharFormat format = plain_;
        format.setForeground(QColor::fromRgb(color));
        found = formats_.insert(color, format);
    }
    return *found;
}

void PageLoader::NewBlock()
{
    FlushText();
    cursor_.insertBlock(QTextBlockFormat(), plain_);
    afterBlank_ = true;
}

} // namespace tintomat
