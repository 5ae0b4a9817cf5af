/*
 * Reads a string table file into records of places in its bytes, gives each string's text and
 * comments, and writes the file back with edits put in. The constructor keeps the file, and Read
 * fills strings_ from it, then sorts byNumber_, which IndexOf searches. Edit leaves the file's
 * bytes alone: it keeps new texts in edits_ by index, after checking that they would read back the
 * same, and Written splices them between the untouched parts. The constructor does not report a
 * file that is no table; the TableRefusal functions are asked for that.
 */
#include "string_table.h"

#include <algorithm>
#include <limits>

namespace tintomat {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file: where it begins, and where the next begins. Its end before its line
// end is read from the bytes (EndOf): a table's lines are many, and held all at once.
struct Line
{
    std::uint32_t start; // a table's places fit in 32 bits (FitsATable)
    std::uint32_t next;  // behind its line end
};

// For "ab\r\n" at 0, `next` is 4, the feed 3 and the end 2. The test against `start` keeps the
// look back inside the line, which matters at place 0. A last line without a feed ends at `next`,
// a CR at its end included.
std::size_t EndOf(std::string_view file, const Line& line)
{
    if (line.next == line.start || file[line.next - 1] != '\n') {
        return line.next;
    }
    const std::size_t feed = line.next - 1;
    return feed > line.start && file[feed - 1] == '\r' ? feed - 1 : feed;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimmedRight(std::string_view text)
{
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// "STRING" and a decimal number, maybe zero-padded, blanks around it.
std::optional<std::uint64_t> StringNumber(std::string_view line)
{
    line = TrimmedRight(line);
    if (!line.starts_with("STRING")) {
        return std::nullopt;
    }
    line.remove_prefix(6);
    // A blank must follow, so "STRING3" begins no entry.
    if (line.empty() || !IsBlank(line.front())) {
        return std::nullopt;
    }
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    return ReadStringNumber(line);
}

// The lines cover the file from `from` on without gaps, each one's `next` being the start of the
// one behind it. After a last line feed no empty line is made, unlike in TextLines, where "a\n"
// gives "a" and "". Places are held in 32 bits, so the text must fit them.
std::vector<Line> LinesOf(std::string_view file, std::size_t from)
{
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) + 1);
    for (std::size_t at = from; at < file.size();) {
        const std::size_t feed = file.find('\n', at);
        if (feed == std::string_view::npos) {
            lines.push_back(
                {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(file.size())});
            break;
        }
        lines.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(feed + 1)});
        at = feed + 1;
    }
    return lines;
}

// The lines of a text as the map holds it, split at its line ends.
std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', at);
        if (feed == std::string_view::npos) {
            lines.push_back(text.substr(at));
            return lines;
        }
        const std::size_t end = feed > at && text[feed - 1] == '\r' ? feed - 1 : feed;
        lines.push_back(text.substr(at, end - at));
        at = feed + 1;
    }
}

std::string Joined(const std::vector<std::string_view>& lines, std::string_view lineEnd)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out += lineEnd;
        }
        out += lines[i];
    }
    return out;
}

// The text a body written with `lineEnd` gives back when the file is read again: its lines, as
// the reading splits them, joined by CR LF.
std::string ReadBack(std::string_view text, std::string_view lineEnd)
{
    // Goes through the same split as a file: with "\n" as line end, "a\r" is written as "a\r\n"
    // and comes back as "a", so Edit sees the loss. With "\r\n" the CR survives, as EndOf takes
    // off only one.
    const std::string body = Joined(TextLines(text), lineEnd) + std::string(lineEnd);
    std::vector<std::string_view> lines;
    for (const Line& line : LinesOf(body, 0)) {
        lines.push_back(std::string_view(body).substr(line.start, EndOf(body, line) - line.start));
    }
    return Joined(lines, "\r\n");
}

bool HasBareLineFeed(std::string_view text)
{
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r') {
            return true;
        }
    }
    return false;
}

// What a file that holds no entry holds instead, for the reader's refusal.
std::string WhatTheFileIs(std::string_view bytes)
{
    // Tested before the search for NUL bytes, which UTF-16 text would also meet. Without a byte
    // order mark, Latin letters in UTF-16 show as one NUL among the first two bytes, "S" then NUL
    // or the other way round.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'))) {
        return "il est écrit en UTF-16 ; le jeu lit une table de chaînes en UTF-8 : "
               "enregistrez-le en UTF-8";
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return "il contient des octets nuls : ce n'est pas un texte";
    }
    if (bytes.find('\n') == std::string_view::npos) {
        return bytes.find('\r') != std::string_view::npos
                   ? "ses lignes finissent par un retour chariot seul (CR), sans saut de ligne "
                     "(LF) : le jeu n'y lit qu'une seule ligne"
                   : "il n'a aucune fin de ligne : une chaîne de la table est une ligne "
                     "« STRING n », puis son texte entre une ligne « { » et une ligne « } »";
    }
    return "aucune chaîne ne s'y trouve : une chaîne de la table est une ligne « STRING n », "
           "puis son texte entre une ligne « { » et une ligne « } »";
}

// Whether a reading of the bytes finds an entry: a "STRING n" line, then comment and blank
// lines, then a line that opens a body. Before the first entry every line is read as one that
// may begin an entry, so the search stops at the first without reading the rest.
bool HoldsAnEntry(std::string_view file)
{
    // Follows the entry rules of Read without building records; the two must agree, or the two
    // TableRefusal functions would judge the same file differently.
    std::size_t at = file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const auto nextLine = [&file, &at]() {
        const std::size_t feed = file.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? file.size() : feed;
        const std::string_view line = file.substr(at, end - at);
        at = feed == std::string_view::npos ? file.size() : feed + 1;
        return line;
    };
    std::optional<std::string_view> pending;
    while (pending || at < file.size()) {
        const std::string_view line = pending ? *pending : nextLine();
        pending.reset();
        if (!StringNumber(line)) {
            continue;
        }
        while (at < file.size()) {
            const std::string_view next = nextLine();
            if (next.starts_with("//") || TrimmedRight(next).empty()) {
                continue;
            }
            if (TrimmedRight(next).starts_with('{')) {
                return true;
            }
            pending = next; // read anew: it may begin an entry itself
            break;
        }
    }
    return false;
}

std::optional<Refusal> RefusalOfEntryless(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return std::nullopt; // an empty table: a map may have no strings yet
    }
    return Refusal{"ce fichier n'est pas une table de chaînes : " + WhatTheFileIs(bytes)};
}

// The places of a table's strings are held in 32 bits.
bool FitsATable(std::string_view bytes)
{
    return bytes.size() <= std::numeric_limits<std::uint32_t>::max();
}

Refusal RefusalOfTheTooLarge()
{
    return Refusal{"ce fichier fait 4 Gio ou plus : aucune carte ne tient une table de chaînes "
                   "aussi grande, l'archive d'une carte ne sait pas en garder"};
}

} // namespace

std::optional<Refusal> TableRefusal(const StringTable& table)
{
    // Size first: Read leaves a table that is too large without strings, and the test below would
    // take it for a file with no entry.
    if (!FitsATable(table.File())) {
        return RefusalOfTheTooLarge();
    }
    return table.Strings().empty() ? RefusalOfEntryless(table.File()) : std::nullopt;
}

std::optional<Refusal> TableRefusal(std::string_view bytes)
{
    if (!FitsATable(bytes)) {
        return RefusalOfTheTooLarge();
    }
    return HoldsAnEntry(bytes) ? std::nullopt : RefusalOfEntryless(bytes);
}

std::optional<std::uint64_t> ReadStringNumber(std::string_view digits)
{
    // 18 digits stay below 2^64 however they are read.
    if (digits.empty() || digits.size() > 18) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    // Leading zeros vanish, so "007" and "7" are one number, though they count among the 18
    // digits. A sign or a blank refuses the whole.
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

std::optional<Refusal> BodyRefusal(std::string_view text, std::uint64_t number)
{
    // Stricter than Read, which goes on past a line such as "} x" and only records a BraceInBody
    // notice for it.
    for (const std::string_view line : TextLines(text)) {
        if (line.starts_with('}')) {
            return Refusal{"la chaîne " + std::to_string(number) +
                           " ne peut pas avoir de ligne qui commence par « } » : le fichier des "
                           "chaînes la terminerait là"};
        }
    }
    return std::nullopt;
}

// The records hold places in file_, and the views that Text and Comments give point into the
// table, so they last no longer than it does.
StringTable::StringTable(std::string file) : file_(std::move(file))
{
    Read();
}

// Looks at the first word alone: neither a number nor a body is asked for, so a yes does not mean
// the file holds an entry.
bool StringTable::LooksLikeOne(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty() &&
           (IsBlank(bytes.front()) || bytes.front() == '\r' || bytes.front() == '\n')) {
        bytes.remove_prefix(1);
    }
    return bytes.starts_with("STRING");
}

// Three cursors go over the lines: `i` at the "STRING" line, `j` at the line that opens the body,
// `k` at the one that closes it. With "STRING 7", "{", "Hi", "}" they stand at 0, 1 and 3, and the
// next entry is looked for from 4. Places count bytes from 0, while the lines kept for messages
// count from 1. Repeated numbers are marked only once the entries are all read.
void StringTable::Read()
{
    const std::string_view file = file_;
    if (!FitsATable(file)) {
        return; // refused, entries and all (TableRefusal)
    }
    const std::vector<Line> lines =
        LinesOf(file, file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
    std::size_t withCr = 0;
    std::size_t without = 0;
    for (const Line& line : lines) {
        const std::size_t end = EndOf(file, line);
        if (line.next > end) {
            (line.next - end == 2 ? withCr : without) += 1;
        }
    }
    // The commoner line end is the one Written uses for edited bodies; a tie, or a file with no
    // line end, gives CR LF.
    lineEnd_ = withCr >= without ? "\r\n" : "\n";
    const auto content = [&](std::size_t i) {
        return file.substr(lines[i].start, EndOf(file, lines[i]) - lines[i].start);
    };
    // As many records as "STRING" lines at most, made room for once: a table's records grown
    // by doubling would hold twice their room while copied.
    std::size_t most = 0;
    for (std::size_t at = file.find("STRING"); at != std::string_view::npos;
         at = file.find("STRING", at + 6)) {
        ++most;
    }
    strings_.reserve(most);
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string_view text = content(i);
        if (TrimmedRight(text).empty()) {
            ++i;
            continue;
        }
        const std::optional<std::uint64_t> number = StringNumber(text);
        if (!number) {
            notices_.push_back({TableNotice::Kind::NotAnEntry, i + 1});
            ++i;
            continue;
        }
        TableString entry;
        entry.number = *number;
        entry.begin = lines[i].start;
        entry.line = i + 1;
        std::size_t j = i + 1;
        for (; j < lines.size(); ++j) {
            const std::string_view comment = content(j);
            if (!comment.starts_with("//") && !TrimmedRight(comment).empty()) {
                break;
            }
        }
        entry.commentsBegin = lines[i].next;
        entry.commentsEnd = j < lines.size() ? lines[j].start : file.size();
        const std::string_view opening = j < lines.size() ? TrimmedRight(content(j)) : "";
        if (!opening.starts_with('{')) {
            // No body: the "STRING" line stands alone, and what follows is read anew.
            notices_.push_back({TableNotice::Kind::NotAnEntry, i + 1, *number});
            i = j;
            continue;
        }
        std::vector<std::string_view> body;
        std::vector<std::size_t> bodyLines; // the file's line of each, to see their ends
        std::size_t k = j + 1;
        if (opening == "{") {
            entry.bodyBegin = k < lines.size() ? lines[k].start : file.size();
            // `j` counts from 0 and the body begins one line further, hence 2.
            entry.bodyLine = j + 2;
            for (; k < lines.size(); ++k) {
                const std::string_view line = content(k);
                if (TrimmedRight(line) == "}") {
                    break;
                }
                if (line.starts_with('}')) {
                    notices_.push_back({TableNotice::Kind::BraceInBody, k + 1, *number});
                }
                body.push_back(line);
                bodyLines.push_back(k);
            }
            // The last line's own line end lies inside this range, though not in the text, which
            // is why Written adds one behind a body it puts here.
            entry.bodyEnd = k < lines.size() ? lines[k].start : file.size();
        } else {
            // Compact: the text begins behind the "{" and ends before the "}" that ends a line.
            entry.compact = true;
            entry.bodyBegin = lines[j].start + 1;
            entry.bodyLine = j + 1;
            entry.bodyColumn = 2;
            // Starts on the opening line, since the text may end there: "{abc}" has size 5, and
            // substr(1, 3) gives "abc". On later lines `from` is 0, and the size test keeps back()
            // off an empty line.
            for (k = j; k < lines.size(); ++k) {
                const std::string_view line = TrimmedRight(content(k));
                const std::size_t from = k == j ? 1 : 0;
                if (line.size() > from && line.back() == '}') {
                    body.push_back(line.substr(from, line.size() - 1 - from));
                    bodyLines.push_back(k);
                    // The place of the "}" itself, so Written goes on copying one byte further.
                    entry.bodyEnd = lines[k].start + line.size() - 1;
                    break;
                }
                body.push_back(content(k).substr(from));
                bodyLines.push_back(k);
            }
            if (k == lines.size()) {
                entry.bodyEnd = file.size();
            }
        }
        entry.ended = k < lines.size();
        entry.end = entry.ended ? lines[k].next : file.size();
        if (!entry.ended) {
            notices_.push_back({TableNotice::Kind::Unended, i + 1, *number});
        }
        // Most tables end their lines with CR LF: the body is then the game's string as it stands.
        bool asItStands = true;
        // The last line is left out, as its line end is no part of the text. So "a\r\nb\n" before
        // the closing brace still stands as it is, while "a\nb\r\n" has to be joined.
        for (std::size_t line = 0; line + 1 < bodyLines.size(); ++line) {
            const Line& ending = lines[bodyLines[line]];
            asItStands = asItStands && ending.next - EndOf(file, ending) == 2;
        }
        if (asItStands && !body.empty()) {
            entry.textBegin = static_cast<std::size_t>(body.front().data() - file.data());
            entry.textEnd =
                static_cast<std::size_t>(body.back().data() - file.data()) + body.back().size();
        } else if (!body.empty()) {
            entry.joined = true;
            // For a joined string textBegin is an index into joinedTexts_, not a place in the
            // file; Text tells the two apart by `joined`.
            entry.textBegin = joinedTexts_.size();
            joinedTexts_.push_back(Joined(body, "\r\n"));
        }
        strings_.push_back(std::move(entry));
        // After an unended body `k` equals the number of lines, and the loop ends.
        i = k + 1;
    }
    // By number, then by place: the first of each number is the one the game takes.
    byNumber_.reserve(strings_.size());
    for (std::size_t at = 0; at < strings_.size(); ++at) {
        byNumber_.push_back(static_cast<std::uint32_t>(at));
    }
    std::sort(byNumber_.begin(), byNumber_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return strings_[a].number != strings_[b].number ? strings_[a].number < strings_[b].number
                                                        : a < b;
    });
    // Packs the first of each number to the front in place; `kept` never passes `at`, so nothing
    // unread is overwritten. Numbers 5, 3, 5 sort to the indices 1, 0, 2; the last is marked
    // repeated and 1, 0 remain.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < byNumber_.size(); ++at) {
        TableString& string = strings_[byNumber_[at]];
        if (kept > 0 && strings_[byNumber_[kept - 1]].number == string.number) {
            string.repeated = true;
            notices_.push_back({TableNotice::Kind::Repeated, string.line, string.number});
        } else {
            byNumber_[kept++] = byNumber_[at];
        }
    }
    byNumber_.resize(kept);
    byNumber_.shrink_to_fit();
    strings_.shrink_to_fit();
    // Repeated notices came in the order of numbers, behind the others; the sort puts them by
    // line, and notices of one line keep the order they were added in.
    std::stable_sort(notices_.begin(), notices_.end(),
                     [](const TableNotice& a, const TableNotice& b) { return a.line < b.line; });
}

// A binary search, which needs byNumber_ as Read leaves it: sorted, each number once. A repeated
// string's index is thus never given.
std::optional<std::size_t> StringTable::IndexOf(std::uint64_t number) const
{
    const auto found = std::lower_bound(
        byNumber_.begin(), byNumber_.end(), number,
        [this](std::uint32_t at, std::uint64_t wanted) { return strings_[at].number < wanted; });
    if (found == byNumber_.end() || strings_[*found].number != number) {
        return std::nullopt;
    }
    return *found;
}

// The refusals come before edits_ is changed, so a refused text leaves an earlier edit as it was.
// An index out of range throws from at().
std::optional<Refusal> StringTable::Edit(std::size_t index, std::string text)
{
    const TableString& entry = strings_.at(index);
    if (!entry.ended) {
        return Refusal{"la chaîne " + std::to_string(entry.number) +
                       " n'a pas de fin dans le fichier : elle ne peut pas être remplacée"};
    }
    if (auto refusal = BodyRefusal(text, entry.number)) {
        return refusal;
    }
    // The text must survive writing and reading: "a\nb" would come back as "a\r\nb", so it is
    // refused instead of changed silently.
    if (ReadBack(text, lineEnd_) != text) {
        const std::string name = "la chaîne " + std::to_string(entry.number);
        return Refusal{
            HasBareLineFeed(text)
                ? name + " a un saut de ligne (LF) sans retour chariot (CR) devant : la "
                         "table lit chaque fin de ligne comme CR LF, le jeu ne l'aurait pas "
                         "telle quelle"
                : name + " finit une ligne par un retour chariot (CR) : les lignes de ce "
                         "fichier finissant par LF, il se lirait comme une fin de ligne et "
                         "serait perdu"};
    }
    // Going back to the file's own text drops the edit, so AnyEdited and Written treat the string
    // as untouched.
    if (text == Text(index)) {
        edits_.erase(index);
    } else {
        edits_[index] = std::move(text);
    }
    return std::nullopt;
}

bool StringTable::Edited(std::size_t index) const
{
    // Called only for its check: contains would answer false for an index out of range, where at()
    // throws.
    strings_.at(index);
    return edits_.contains(index);
}

std::string_view StringTable::Text(std::size_t index) const
{
    const TableString& entry = strings_.at(index);
    if (entry.joined) {
        return joinedTexts_[entry.textBegin];
    }
    return std::string_view(file_).substr(entry.textBegin, entry.textEnd - entry.textBegin);
}

std::vector<std::string_view> StringTable::Comments(std::size_t index) const
{
    // The lines between the "STRING" line and the body are comments and blank lines alone.
    const TableString& entry = strings_.at(index);
    const std::string_view between = std::string_view(file_).substr(
        entry.commentsBegin, entry.commentsEnd - entry.commentsBegin);
    std::vector<std::string_view> comments;
    for (const std::string_view line : TextLines(between)) {
        if (line.starts_with("//")) {
            comments.push_back(TrimmedRight(line.substr(2)));
        }
    }
    return comments;
}

// The view of an edited text holds until the next Edit of that string.
std::string_view StringTable::CurrentText(std::size_t index) const
{
    const auto edit = edits_.find(index);
    return edit != edits_.end() ? std::string_view(edit->second) : Text(index);
}

bool StringTable::AnyEdited() const
{
    return !edits_.empty();
}

std::string StringTable::Written() const
{
    std::string out;
    out.reserve(file_.size());
    // The first byte of file_ not yet copied. It only moves forward, so edits_ has to be walked in
    // the order of the strings in the file.
    std::size_t at = 0;
    for (const auto& [i, edit] : edits_) {
        const TableString& entry = strings_[i];
        const std::string body = Joined(TextLines(edit), lineEnd_);
        if (entry.compact) {
            // Written anew in the editor's own form, which holds any text.
            out.append(file_, at, entry.bodyBegin - 1 - at);
            out += "{" + lineEnd_;
            out += body.empty() ? std::string() : body + lineEnd_;
            out += "}";
            // Skips the old "}", as a new one was just written; what follows it in the file is
            // copied.
            at = entry.bodyEnd + 1;
        } else {
            out.append(file_, at, entry.bodyBegin - at);
            // An empty text gets no line at all, so the closing brace comes right after the
            // opening line.
            out += body.empty() && edit.empty() ? std::string() : body + lineEnd_;
            at = entry.bodyEnd;
        }
    }
    out.append(file_, at, std::string::npos);
    return out;
}

} // namespace tintomat
