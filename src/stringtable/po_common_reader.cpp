#include "po_common_reader.h"

#include "colorcode/utf8_characters.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace tintomat {

namespace {

// Whether every byte is UTF-8 as the library's lexer takes it (no overlong form, no surrogate,
// nothing beyond U+10FFFF), with no control character but tab and line feed: a carriage
// return, a form feed or a NUL each mean something of their own to the library.
bool PlainUtf8(std::string_view text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return byte < 0x20 && c != '\t' && c != '\n';
                        }) &&
           IsUtf8(text);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A byte of a keyword, as the library's lexer reads one.
bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
}

std::string_view WithoutTrailingBlanks(std::string_view line)
{
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

// The parts of an entry, in the only order the library's grammar takes them.
enum class Part
{
    None,
    PreviousContext,
    PreviousId,
    Context,
    Id,
    Translation,
};

// One entry as its lines come.
struct Pending
{
    Part last = Part::None;
    bool obsolete = false;
    bool hasContext = false;
    bool fuzzy = false;
    bool flagged = false; // a "#," line was read
    std::vector<std::string_view> extracted;
    std::vector<std::string_view> remarks;
    PoEntry entry;

    bool Started() const { return last != Part::None; }
    bool Complete() const { return last == Part::Translation; }

    std::string* Text(Part part)
    {
        switch (part) {
        case Part::PreviousContext:
            return &previousContext;
        case Part::PreviousId:
            return &entry.previousId;
        case Part::Context:
            return &entry.context;
        case Part::Id:
            return &entry.id;
        case Part::Translation:
            return &entry.translation;
        case Part::None:
            break;
        }
        return nullptr;
    }

    std::string previousContext; // read, as the library reads it, and not kept
};

// A quoted string's text appended, its escapes read; false for what the common shape does not
// hold: anything after its closing quote but blanks, an escape of another kind, no closing
// quote.
bool AppendString(std::string_view rest, std::string& text)
{
    if (rest.empty() || rest.front() != '"') {
        return false;
    }
    std::size_t at = 1;
    while (true) {
        const std::size_t stop = rest.find_first_of("\"\\", at);
        if (stop == std::string_view::npos) {
            return false;
        }
        text.append(rest.substr(at, stop - at));
        if (rest[stop] == '"') {
            return WithoutTrailingBlanks(rest.substr(stop + 1)).empty();
        }
        if (stop + 1 >= rest.size()) {
            return false;
        }
        static constexpr std::string_view kEscaped = "ntrbfva\\\"";
        static constexpr std::string_view kMeant = "\n\t\r\b\f\v\a\\\"";
        const std::size_t kind = kEscaped.find(rest[stop + 1]);
        if (kind == std::string_view::npos) {
            return false;
        }
        text += kMeant[kind];
        at = stop + 2;
    }
}

class Reader
{
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::optional<PoCommonReading> Read()
    {
        if (!PlainUtf8(bytes_)) {
            return std::nullopt;
        }
        for (std::size_t at = 0; at < bytes_.size();) {
            std::size_t feed = bytes_.find('\n', at);
            if (feed == std::string_view::npos) {
                feed = bytes_.size();
            }
            if (!Line(bytes_.substr(at, feed - at))) {
                return std::nullopt;
            }
            at = feed + 1;
        }
        if (pending_.Started() && !(pending_.Complete() && Finish())) {
            return std::nullopt;
        }
        if (!sawHeader_) {
            return std::nullopt;
        }
        return std::move(reading_);
    }

private:
    bool Line(std::string_view line)
    {
        if (WithoutTrailingBlanks(line).empty()) {
            return true;
        }
        if (line.starts_with("#~")) {
            return line.starts_with("#~ ") && Content(line.substr(3), true, false);
        }
        if (line.starts_with("#|")) {
            return line.starts_with("#| ") && Content(line.substr(3), false, true);
        }
        if (line.front() == '#') {
            return Comment(line.substr(1));
        }
        return Content(line, false, false);
    }

    bool Comment(std::string_view text)
    {
        if (pending_.Started() && !(pending_.Complete() && Finish())) {
            return false;
        }
        if (text.starts_with('.')) {
            text.remove_prefix(1);
            if (text.starts_with(' ')) {
                text.remove_prefix(1);
            }
            pending_.extracted.push_back(text);
            return true;
        }
        if (text.starts_with(':')) {
            return true; // places in the sources, which no entry here keeps
        }
        if (text.starts_with(',') || text.starts_with('!')) {
            // The library does not add up the flags of two such lines.
            if (pending_.flagged) {
                return false;
            }
            pending_.flagged = true;
            static constexpr std::string_view kApart = " \t,";
            for (std::size_t at = text.find_first_not_of(kApart, 1);
                 at != std::string_view::npos;) {
                const std::size_t end = text.find_first_of(kApart, at);
                if (text.substr(at, end - at) == "fuzzy") {
                    pending_.fuzzy = true;
                }
                at = end == std::string_view::npos ? end : text.find_first_not_of(kApart, end);
            }
            return true;
        }
        // The library takes "# File: name, line: 3" for a place in the sources.
        if (text.starts_with(" File:") || text.starts_with(" file:")) {
            return false;
        }
        if (text.starts_with(' ')) {
            text.remove_prefix(1);
        }
        pending_.remarks.push_back(text);
        return true;
    }

    bool Content(std::string_view line, bool obsolete, bool previous)
    {
        line = WithoutTrailingBlanks(line);
        if (line.starts_with('"')) {
            std::string* text = pending_.Text(pending_.last);
            const bool previousPart =
                pending_.last == Part::PreviousContext || pending_.last == Part::PreviousId;
            if (text == nullptr || previousPart != previous || obsolete != pending_.obsolete) {
                return false;
            }
            return AppendString(line, *text);
        }
        std::size_t end = 0;
        while (end < line.size() && IsWordByte(line[end])) {
            ++end;
        }
        const std::string_view keyword = line.substr(0, end);
        Part part = Part::None;
        if (keyword == "msgctxt") {
            part = previous ? Part::PreviousContext : Part::Context;
        } else if (keyword == "msgid") {
            part = previous ? Part::PreviousId : Part::Id;
        } else if (keyword == "msgstr" && !previous) {
            part = Part::Translation;
        } else {
            return false;
        }
        const bool starts = part == Part::PreviousContext || part == Part::Context ||
                            part == Part::Id || part == Part::PreviousId;
        if (pending_.Complete() && starts && !Finish()) {
            return false;
        }
        // Each part once, in its order; an entry wholly obsolete or not at all, its previous
        // texts only before a live one.
        if (part <= pending_.last || (part == Part::Translation && pending_.last != Part::Id) ||
            (pending_.last == Part::PreviousContext && part != Part::PreviousId)) {
            return false;
        }
        if (pending_.Started() && obsolete != pending_.obsolete) {
            return false;
        }
        pending_.obsolete = obsolete;
        pending_.last = part;
        pending_.hasContext = pending_.hasContext || part == Part::Context;
        std::string_view rest = line.substr(end);
        while (!rest.empty() && IsBlank(rest.front())) {
            rest.remove_prefix(1);
        }
        return AppendString(rest, *pending_.Text(part));
    }

    static std::string Joined(const std::vector<std::string_view>& lines)
    {
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                joined += '\n';
            }
            joined.append(lines[i]);
        }
        return joined;
    }

    // The entry done, kept as the library keeps it; false where the library would say more
    // than it holds: an entry twice, a header that is not the file's first entry or does not
    // declare UTF-8.
    bool Finish()
    {
        Pending done = std::move(pending_);
        pending_ = Pending();
        PoEntry& entry = done.entry;
        if (!done.extracted.empty()) {
            entry.comment = Joined(done.extracted) + "\n";
        }
        entry.remarks = Joined(done.remarks);
        while (entry.remarks.ends_with('\n')) {
            entry.remarks.pop_back();
        }
        entry.fuzzy = done.fuzzy;
        entry.obsolete = done.obsolete;
        if (!done.hasContext && entry.id.empty()) {
            if (sawHeader_ || done.obsolete || !reading_.entries.empty() ||
                !DeclaresUtf8(entry.translation)) {
                return false;
            }
            sawHeader_ = true;
            reading_.header = std::move(entry.translation);
            return true;
        }
        if (!sawHeader_) {
            return false;
        }
        const std::size_t key =
            std::hash<std::string_view>()(entry.id) ^
            (std::hash<std::string_view>()(entry.context) * 31 + (done.hasContext ? 1 : 0));
        const auto [first, last] = seen_.equal_range(key);
        for (auto same = first; same != last; ++same) {
            const PoEntry& other = reading_.entries[same->second];
            if (other.id == entry.id && other.context == entry.context) {
                return false; // the library's "duplicate message definition"
            }
        }
        seen_.emplace(key, reading_.entries.size());
        reading_.entries.push_back(std::move(entry));
        return true;
    }

    // One "charset=" in the header, in its Content-Type line, naming UTF-8 as the library's
    // lexer and the program's reading of the header both take it.
    static bool DeclaresUtf8(std::string_view header)
    {
        const std::size_t at = header.find("charset=");
        if (at == std::string_view::npos ||
            header.find("charset=", at + 1) != std::string_view::npos) {
            return false;
        }
        const std::size_t lineStart = header.rfind('\n', at);
        const std::string_view line =
            header.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1);
        const std::string_view named = header.substr(at + 8);
        return line.starts_with("Content-Type:") && named.starts_with("UTF-8") &&
               (named.size() == 5 || named[5] == '\n');
    }

    std::string_view bytes_;
    Pending pending_;
    PoCommonReading reading_;
    bool sawHeader_ = false;
    // Each entry's index by a hash of its context and text, to find one that comes twice.
    std::unordered_multimap<std::size_t, std::size_t> seen_;
};

} // namespace

std::optional<PoCommonReading> ReadCommonPo(std::string_view bytes)
{
    return Reader(bytes).Read();
}

} // namespace tintomat
