#include "page_loader.h"

#include "colorcode/hex_text.h"
#include "converter/page_markup.h"
#include "legacy_color.h"
#include "page/preview_page.h"
#include "page_document.h"
#include "page_pieces.h"
#include "scan/byte_scan.h"
#include "view_log.h"
#include "windows1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <algorithm>
#include <cctype>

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
// Past this depth, elements are nested beyond what any page needs, and Qt's reader would take
// minutes over a page of them.
constexpr qsizetype kMostNestingReadWhole = 256;
// Elements open at a cut are opened again behind it; past this many, reopening them all would
// make every piece cost more.
constexpr qsizetype kMostOpenCarried = 32;
// Markup nested too deep goes in small pieces. How far a cut is sought before a worse one is
// taken.
constexpr qsizetype kMarkupPiece = 4 << 10;
constexpr qsizetype kMostBytesSought = 4 << 10;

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
    const std::string_view bytes(page.constData(), static_cast<std::size_t>(page.size()));
    return static_cast<qsizetype>(FindFirstOf(bytes, static_cast<std::size_t>(from),
                                              static_cast<std::size_t>(to), {{'<', '&'}, 2}));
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

QByteArray TagName(QByteArrayView tag)
{
    qsizetype i = tag.startsWith("</") ? 2 : 1;
    const qsizetype start = i;
    while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) != 0)) {
        ++i;
    }
    return tag.sliced(start, i - start).toByteArray().toLower();
}

// Behind the tag that starts with the '<' at `at`, as Qt's reader reads it: at the first '>'
// outside a quoted value; -1 when it does not end.
qsizetype TagEnd(const QByteArray& page, qsizetype at)
{
    for (qsizetype i = at + 1; i < page.size(); ++i) {
        const char c = page[i];
        if (c == '>') {
            return i + 1;
        }
        if (c != '=') {
            continue;
        }
        // A value in quotes may hold a '>'.
        qsizetype value = i + 1;
        while (value < page.size() && IsBlank(page[value])) {
            ++value;
        }
        if (value < page.size() && (page[value] == '"' || page[value] == '\'')) {
            const qsizetype close = page.indexOf(page[value], value + 1);
            if (close < 0) {
                return -1;
            }
            i = close;
        }
    }
    return -1;
}

// Behind the markup that starts with the '<' at `at`: a comment behind its "-->", a style sheet
// or a script behind its end tag (what they hold is no markup, whatever it looks like), any
// other tag behind its '>'; -1 when it does not end.
qsizetype MarkupEnd(const QByteArray& page, qsizetype at)
{
    const QByteArrayView rest = QByteArrayView(page).sliced(at);
    if (rest.startsWith("<!--")) {
        const qsizetype end = page.indexOf("-->", at + 4);
        return end < 0 ? -1 : end + 3;
    }
    const qsizetype tagEnd = TagEnd(page, at);
    const QByteArray name = TagName(rest);
    if (tagEnd < 0 || rest.startsWith("</") || (name != "style" && name != "script")) {
        return tagEnd;
    }
    const QByteArray endTag = "</" + name;
    for (qsizetype end = page.indexOf('<', tagEnd); end >= 0; end = page.indexOf('<', end + 1)) {
        if (QByteArrayView(page)
                .sliced(end, std::min(page.size() - end, endTag.size()))
                .compare(endTag, Qt::CaseInsensitive) == 0) {
            const qsizetype close = page.indexOf('>', end);
            return close < 0 ? -1 : close + 1;
        }
    }
    return -1;
}

bool IsVoid(const QByteArray& name)
{
    static const QList<QByteArray> kVoid = {"br",   "img",  "hr",   "input", "meta",
                                            "link", "area", "base", "col",   "param",
                                            "wbr",  "html", "body", "head",  "!doctype"};
    return name.isEmpty() || kVoid.contains(name);
}

// Whether the page's elements, as far as their tags tell, nest deeper than `depth`.
bool NestedBeyond(const QByteArray& page, qsizetype depth)
{
    QList<QByteArray> open;
    for (qsizetype at = page.indexOf('<'); at >= 0; at = page.indexOf('<', at + 1)) {
        if (QByteArrayView(page).sliced(at).startsWith("<!--")) {
            at = MarkupEnd(page, at);
            if (at < 0) {
                break;
            }
            continue;
        }
        const qsizetype close = TagEnd(page, at);
        const qsizetype end = MarkupEnd(page, at);
        if (end < 0) {
            break;
        }
        const QByteArrayView tag = QByteArrayView(page).sliced(at, close - at);
        const QByteArray name = TagName(tag);
        if (tag.startsWith("</")) {
            const qsizetype found = open.lastIndexOf(name);
            if (found >= 0) {
                open.remove(found, open.size() - found);
            }
        } else if (!IsVoid(name) && !tag.endsWith("/>") && !tag.startsWith("<!") && end == close) {
            open.append(name);
            if (open.size() > depth) {
                return true;
            }
        }
        at = end - 1;
    }
    return false;
}

} // namespace

PageLoader::PageLoader(QByteArray page, PageDocument* document)
    : page_(std::move(page)), document_(document), cursor_(document)
{
    pendingAt_ = cursor_.position();
    const QByteArrayView start = View(kPageStart);
    const QByteArray tail = "\r\n" + View(kPageEnd).toByteArray() + "\r\n";
    const qsizetype bodyStart = start.size();
    if (page_.startsWith(start) && page_.endsWith(tail) &&
        page_.size() >= bodyStart + tail.size()) {
        // The line ends around the body are part of it, as blanks. Whether the body holds
        // other markup is found as it is read.
        ownMarkup_ = true;
        qCDebug(viewLog) << "a page of the program's own," << page_.size() << "bytes";
        at_ = bodyStart;
        end_ = page_.size() - tail.size() + 2;
        return;
    }
    foreign_ = !NestedBeyond(page_, kMostNestingReadWhole);
    qCDebug(viewLog) << "a page of other markup," << page_.size() << "bytes, read"
                     << (foreign_ ? "whole by Qt's reader" : "in pieces: it nests too deep");
    at_ = 0;
    end_ = page_.size();
}

bool PageLoader::Step(qsizetype bytes)
{
    if (Done()) {
        return false;
    }
    bytes = std::max<qsizetype>(1, ownMarkup_ ? bytes : std::min(bytes, kMarkupPiece));
    const qsizetype until = std::min(end_, at_ + bytes);
    cursor_.beginEditBlock();
    if (ownMarkup_) {
        StepOwnMarkup(until);
    } else {
        StepMarkup(until);
    }
    // A line of the page grown past a piece's length goes on in a block of its own, marked as
    // continuing it: Qt lays a block out again each time it grows.
    if (cursor_.block().length() > kPagePieceLength && !Done()) {
        // A run of color stops at a block's end, as it does at a line break.
        EndColor();
        ContinueInNewPiece(cursor_, plain_);
        pendingAt_ = cursor_.position();
        BeginColor();
    }
    if (Done()) {
        // A color never closed holds to the page's end.
        EndColor();
        BeginColor();
    }
    cursor_.endEditBlock();
    return !Done();
}

void PageLoader::StepOwnMarkup(qsizetype until)
{
    // At markup of any other kind the loader stops: the page is Qt's reader's, whole. Unless it
    // is nested too deep: then from here on it goes to Qt's reader in pieces, from the start of
    // its line when that line is not in yet, so that the reader sees the line whole.
    const qsizetype foreign = FirstForeign(page_, at_, until, end_);
    if (foreign >= 0 && !NestedBeyond(page_, kMostNestingReadWhole)) {
        qCDebug(viewLog) << "other markup at byte" << foreign << ": read whole by Qt's reader";
        foreign_ = true;
        return;
    }
    if (foreign >= 0) {
        qCDebug(viewLog) << "other markup at byte" << foreign << ", nested too deep: in pieces";
    }
    if (foreign >= 0) {
        const qsizetype lineBreak = page_.lastIndexOf(kLineBreak, foreign);
        until = lineBreak >= at_ ? lineBreak + kLineBreak.size() : foreign;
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
            AddBlank();
            ++at_;
        } else if (c == '&') {
            // The scan ahead let through only whole references and the program's own tags;
            // should anything else ever get here, it moves on as a character.
            const auto [character, length] = Reference(page_, at_, end_);
            if (length > 0) {
                AddReference(character);
            } else {
                AddCharacter(U'&');
            }
            at_ += std::max<qsizetype>(1, length);
        } else if (At(page_, at_, kLineBreak)) {
            NewBlock();
            at_ += kLineBreak.size();
        } else if (At(page_, at_, kFontEnd)) {
            if (!colors_.isEmpty()) {
                EndColor();
                colors_.removeLast();
                BeginColor();
            }
            at_ += kFontEnd.size();
        } else {
            const qsizetype length = FontStartLength(page_, at_);
            if (length == 0) {
                AddCharacter(U'<');
                ++at_;
            } else {
                EndColor();
                colors_.append(
                    QByteArrayView(page_).sliced(at_ + kFontStart.size(), 6).toUInt(nullptr, 16));
                BeginColor();
                at_ += length;
            }
        }
        text = at_;
    }
    AddText(text, at_);
    FlushText();
    if (foreign >= 0) {
        // From here on Qt's reader gives the colors, in the document at once.
        EndColor();
        ownMarkup_ = false;
        for (const QRgb color : colors_) {
            open_.append("<font color=" + QColor(color).name().toLatin1() + ">");
        }
        colors_.clear();
    }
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

void PageLoader::AddBlank()
{
    // A run of blanks reads as one, and as none at a line's start.
    if (!afterBlank_) {
        pending_ += u' ';
        afterBlank_ = true;
    }
}

void PageLoader::AddReference(char32_t c)
{
    // As Qt's reader reads a reference, after browsers: 128 to 159 stand for the characters of
    // Windows-1252 there, a blank of any kind but a no-break one is a blank as any other, and
    // the end of a paragraph ends the line. So no line end of the document's own, CR or LF, is
    // ever in the text to insert.
    if (c >= 0x80 && c <= 0x9F) {
        c = Windows1252Character(static_cast<unsigned char>(c));
    }
    if (c == QChar::ParagraphSeparator) {
        NewBlock();
    } else if (c != QChar::Nbsp && QChar::isSpace(c)) {
        AddBlank();
    } else {
        AddCharacter(c);
    }
}

int PageLoader::Here() const
{
    return pendingAt_ + static_cast<int>(pending_.size());
}

void PageLoader::EndColor()
{
    if (!colors_.isEmpty()) {
        document_->AddWaitingColor(colorFrom_, Here(), colors_.last());
    }
}

void PageLoader::BeginColor()
{
    colorFrom_ = Here();
}

namespace {

// Where the first line end of the text to insert is, as the document reads one, or -1. The
// last two are where the document marks a frame's start and end; a reference may stand for
// them.
qsizetype FirstLineEnd(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1)) {
            return i;
        }
    }
    return -1;
}

} // namespace

void PageLoader::FlushText()
{
    if (pending_.isEmpty()) {
        return;
    }
    // The text of many lines in one insertion costs as much as a line's: a document costs for
    // every insertion. Its line ends make blocks of the format of the block they are in, which
    // at a piece of a long line would mark the next lines as pieces too: that line ends first.
    const qsizetype lineEnd = ContinuesPageLine(cursor_.block()) ? FirstLineEnd(pending_) : -1;
    if (lineEnd < 0) {
        cursor_.insertText(pending_, plain_);
    } else {
        cursor_.insertText(pending_.first(lineEnd), plain_);
        cursor_.insertBlock(QTextBlockFormat(), plain_);
        cursor_.insertText(pending_.sliced(lineEnd + 1), plain_);
    }
    // Emptied, not released: the next piece of text fills the same room.
    pending_.resize(0);
    pendingAt_ = cursor_.position();
}

void PageLoader::NewBlock()
{
    // A run of color stops at a line's end: the line end itself stays plain, as Qt's reader
    // has it.
    EndColor();
    pending_ += QChar::ParagraphSeparator;
    afterBlank_ = true;
    BeginColor();
}

qsizetype PageLoader::InsideAWord(qsizetype from) const
{
    // Out of the markup `from` may stand in: found from where the piece starts, which is out of
    // any.
    for (qsizetype at = page_.indexOf('<', at_); at >= 0 && at < from;
         at = page_.indexOf('<', at)) {
        const qsizetype end = MarkupEnd(page_, at);
        if (end < 0) {
            return end_;
        }
        if (end > from) {
            from = end;
        }
        at = end;
    }
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    // Markup with no word in reach is cut in front of a tag, at best one no blank precedes.
    const qsizetype limit = std::min(end_, from + kMostBytesSought);
    qsizetype at = from + 1;
    for (; at < limit; ++at) {
        const char c = page_[at];
        if (c == '<') {
            const qsizetype end = MarkupEnd(page_, at);
            if (end < 0) {
                return end_;
            }
            at = end - 1;
            continue;
        }
        if (!letter(c) || !letter(page_[at - 1])) {
            continue;
        }
        // Not inside a reference such as "&amp;".
        qsizetype wordStart = at - 1;
        while (wordStart > from && letter(page_[wordStart - 1])) {
            --wordStart;
        }
        if (wordStart > 0 && (page_[wordStart - 1] == '&' || page_[wordStart - 1] == '#')) {
            continue;
        }
        return at;
    }
    if (at >= end_) {
        return end_;
    }
    qsizetype firstTag = -1;
    for (qsizetype tag = page_.indexOf('<', at); tag > 0 && tag - limit < kMostBytesSought;) {
        firstTag = firstTag < 0 ? tag : firstTag;
        if (!IsBlank(page_[tag - 1])) {
            return tag;
        }
        const qsizetype end = MarkupEnd(page_, tag);
        tag = end < 0 ? -1 : page_.indexOf('<', end);
    }
    return firstTag < 0 ? end_ : firstTag;
}

void PageLoader::StepMarkup(qsizetype until)
{
    // Cut at a line break, where a block of its own begins anyway; or else inside a word, since
    // the reader drops the blanks at either end of a piece.
    qsizetype cut = end_;
    bool atLineBreak = false;
    if (until < end_) {
        // A line break is sought no farther than the piece may grow: on a page without any, a
        // search to its end at every piece would cost the page's length each time.
        const qsizetype reach = 4 * (until - at_ + 1);
        const qsizetype found =
            QByteArrayView(page_)
                .sliced(until, std::min(end_ - until, reach + kLineBreak.size() - 1))
                .indexOf(kLineBreak);
        if (found >= 0 && found < reach) {
            cut = until + found;
            atLineBreak = true;
        } else {
            cut = InsideAWord(until);
        }
    }
    // The page's style sheets hold for all of it, as they do when Qt's reader reads it whole.
    if (!stylesFound_) {
        stylesFound_ = true;
        for (qsizetype at = page_.indexOf('<'); at >= 0; at = page_.indexOf('<', at)) {
            const qsizetype end = MarkupEnd(page_, at);
            if (end < 0) {
                break;
            }
            if (TagName(QByteArrayView(page_).sliced(at, end - at)) == "style" &&
                page_[at + 1] != '/') {
                styles_ += page_.mid(at, end - at);
            }
            at = end;
        }
    }
    QByteArray html = styles_;
    for (const QByteArray& tag : open_) {
        html += tag;
    }
    const QByteArray piece = page_.mid(at_, cut - at_);
    html += piece;
    // Qt's reader knows colors only with "#"; the page's time read them without.
    cursor_.insertHtml(TranslateLegacyColors(DecodeWindows1252(html)));
    // What stays open behind the cut.
    for (qsizetype at = piece.indexOf('<'); at >= 0; at = piece.indexOf('<', at + 1)) {
        const qsizetype close = TagEnd(piece, at);
        const qsizetype end = MarkupEnd(piece, at);
        if (end < 0) {
            break;
        }
        const QByteArrayView tag = QByteArrayView(piece).sliced(at, close - at);
        const QByteArray name = TagName(tag);
        if (tag.startsWith("</")) {
            for (qsizetype i = open_.size() - 1; i >= 0; --i) {
                if (TagName(open_[i]) == name) {
                    open_.remove(i, open_.size() - i);
                    break;
                }
            }
        } else if (!IsVoid(name) && !tag.endsWith("/>") && !tag.startsWith("<!") && end == close) {
            open_.append(tag.toByteArray());
            if (open_.size() > kMostOpenCarried) {
                open_.removeFirst();
            }
        }
        at = end - 1;
    }
    at_ = cut;
    if (atLineBreak) {
        cursor_.insertBlock(QTextBlockFormat(), plain_);
        at_ += kLineBreak.size();
    }
}

} // namespace tintomat
