/*
 * Builds the new text of a locale's file in memory, in two passes over a pair of tables. The first
 * walks the locale's strings and copies its file span by span, putting the source's comment lines
 * wherever the two differ. The second walks the source's strings and appends the ones the locale
 * lacks, with a text taken from a similar translated string where one fits. Both passes append to
 * the same result, so the appended entries come after the whole of the old file.
 */
#include "locale_sync.h"

#include "translation_reuse.h"
#include "translation_state.h"

#include <map>

namespace tintomat {

namespace {

// The comment lines of an entry, as the file writes them.
std::string CommentLines(const std::vector<std::string_view>& comments, std::string_view lineEnd)
{
    std::string lines;
    for (const std::string_view comment : comments) {
        lines += "//";
        lines += comment;
        lines += lineEnd;
    }
    return lines;
}

// The text as a body of the file: its lines joined by the file's line end.
std::string BodyLines(std::string_view text, std::string_view lineEnd)
{
    std::string body;
    std::size_t at = 0;
    while (true) {
        // Only "\r\n" counts as a line break here: "a\r\nb" with a line end of "\n" gives "a\nb".
        // The last line gets no line end, so the caller adds it.
        const std::size_t end = text.find("\r\n", at);
        body += text.substr(at, end == std::string_view::npos ? end : end - at);
        if (end == std::string_view::npos) {
            return body;
        }
        body += lineEnd;
        at = end + 2;
    }
}

// Where an entry's comment lines are, from the first one's start to behind the last one's line
// end; where they would go, behind the "STRING" line, when it has none.
std::pair<std::size_t, std::size_t> CommentSpan(const StringTable& table, std::size_t index)
{
    const TableString& string = table.Strings()[index];
    const std::vector<std::string_view> comments = table.Comments(index);
    if (comments.empty()) {
        const std::size_t end = table.File().find('\n', string.begin);
        const std::size_t at = end == std::string::npos ? string.bodyBegin : end + 1;
        return {at, at};
    }
    // The comments are views of the file, each behind its "//".
    const auto at = [&table](std::string_view piece) {
        // This subtraction holds only while every comment view points into the buffer that File()
        // returns.
        return static_cast<std::size_t>(piece.data() - table.File().data());
    };
    const std::size_t first = at(comments.front()) - 2;
    // Searching from behind the last comment's text keeps a "\r" before the line feed inside the
    // span, so replacing the span leaves no stray byte.
    const std::size_t end =
        table.File().find('\n', at(comments.back()) + comments.back().size());
    return {first, end == std::string::npos ? table.File().size() : end + 1};
}

// A translation of another string of the map, reusable for `text`: the language's text of a
// source string of the same shape, translated.
class ReusableTranslations
{
public:
    ReusableTranslations(const StringTable& source, const StringTable& locale)
        : source_(source), locale_(locale)
    {
        for (std::size_t i = 0; i < source.Strings().size(); ++i) {
            const TableString& string = source.Strings()[i];
            const std::optional<std::size_t> at = locale.IndexOf(string.number);
            // A string still holding its source's text must not be offered as a translation of
            // another.
            if (string.repeated || !at || LeftUntranslated(source.Text(i), locale.Text(*at))) {
                continue;
            }
            // emplace keeps the first string of each key; later ones with the same key are
            // ignored.
            byKey_.emplace(ReuseKey(source.Text(i)), std::make_pair(i, *at));
        }
    }

    // The reused text and the number of the string it was taken from.
    std::optional<std::pair<ReusedTranslation, std::uint64_t>> For(std::string_view text) const
    {
        const auto found = byKey_.find(ReuseKey(text));
        if (found == byKey_.end()) {
            return std::nullopt;
        }
        const auto [from, at] = found->second;
        // An equal key only finds a candidate. When it is declined here or below, no other string
        // is tried.
        std::optional<ReusedTranslation> reused =
            ReuseTranslation(source_.Text(from), text, locale_.Text(at));
        // Only the text is known here, hence the 0; SynchronizeLocale checks again with the real
        // number.
        if (!reused || BodyRefusal(reused->text, 0)) {
            return std::nullopt;
        }
        return std::make_pair(std::move(*reused), source_.Strings()[from].number);
    }

private:
    // Held by reference: both tables must outlive this object.
    const StringTable& source_;
    const StringTable& locale_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> byKey_;
};

} // namespace

LocaleSync SynchronizeLocale(const StringTable& source, const StringTable& locale)
{
    LocaleSync sync;
    const std::string_view file = locale.File();
    const std::string_view lineEnd = locale.LineEnd();
    // Offset of the first byte of the old file not yet copied. Spans must come in ascending order,
    // or `begin - copied` would wrap around.
    std::size_t copied = 0;
    for (std::size_t i = 0; i < locale.Strings().size(); ++i) {
        const TableString& string = locale.Strings()[i];
        if (string.repeated) {
            continue;
        }
        const std::string name = "chaîne " + std::to_string(string.number);
        const std::optional<std::size_t> from = source.IndexOf(string.number);
        if (!from) {
            ++sync.gone;
            sync.said.push_back(name + " : la source ne l'a plus : gardée");
            continue;
        }
        const std::vector<std::string_view> wanted = source.Comments(*from);
        if (wanted == locale.Comments(i)) {
            continue;
        }
        // With "STRING 7\n{" at the file's start and no comment, begin and end are both 9: the
        // first 9 bytes are copied, the comments follow, and copying resumes at 9. When the source
        // has no comments, the locale's are dropped.
        const auto [begin, end] = CommentSpan(locale, i);
        sync.file += file.substr(copied, begin - copied);
        sync.file += CommentLines(wanted, lineEnd);
        copied = end;
        ++sync.comments;
        sync.said.push_back(name + " : commentaire repris de la source");
    }
    // With no comment replaced, `copied` is still 0 and this takes the whole file unchanged.
    sync.file += file.substr(copied);

    // Built from the locale as it was read, so strings added below never serve as models for each
    // other.
    const ReusableTranslations reusable(source, locale);
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        const TableString& string = source.Strings()[i];
        if (string.repeated || locale.IndexOf(string.number)) {
            continue;
        }
        const std::string name = "chaîne " + std::to_string(string.number);
        std::string text(source.Text(i));
        std::string said = name + " : ajoutée, le texte de la source, à traduire";
        if (const auto reused = reusable.For(text)) {
            text = reused->first.text;
            said = name + " : ajoutée, la traduction de la chaîne " +
                   std::to_string(reused->second) + " reprise (" + reused->first.review + ")";
            ++sync.reused;
        }
        // A refused text is only reported: nothing is appended and `added` stays as it was.
        if (const std::optional<Refusal> refusal = BodyRefusal(text, string.number)) {
            sync.said.push_back(name + " : pas ajoutée : " + refusal->reason);
            continue;
        }
        // Without this, a last line lacking its line feed would run into the next "STRING".
        if (!sync.file.empty() && !sync.file.ends_with('\n')) {
            sync.file += lineEnd;
        }
        sync.file += "STRING " + std::to_string(string.number);
        sync.file += lineEnd;
        sync.file += CommentLines(source.Comments(i), lineEnd);
        sync.file += "{";
        sync.file += lineEnd;
        sync.file += BodyLines(text, lineEnd);
        sync.file += lineEnd;
        sync.file += "}";
        sync.file += lineEnd;
        sync.file += lineEnd;
        ++sync.added;
        sync.said.push_back(std::move(said));
    }
    return sync;
}

} // namespace tintomat
