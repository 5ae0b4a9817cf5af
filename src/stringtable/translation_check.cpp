/*
 * Compares a translated string table with its source and words what differs in French. The
 * constructor takes over what TableCheck finds in the translation alone, pairs unrepeated strings
 * by number and hands the pairs to Compare, then looks through the source for strings the
 * translation lacks, and sorts the result by place. Compare reduces both texts to GameMarks with
 * MarksOf and sets them side by side; PlaceholderRefusal does so for placeholders alone and needs
 * no table. Findings against the source also count in parity_, except missing strings, which have
 * no row there.
 */
#include "translation_check.h"

#include "colorcode/game_markup.h"
#include "translation_state.h"

#include <algorithm>
#include <cctype>

namespace tintomat {

namespace {

bool IsAsciiAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// "<A000,DataA1>", "<AHbz,Dur1>", "<A01B,Cool1,%>": an object id, a field and its level, maybe
// a percent sign; the length of one at `at`, or 0.
std::size_t ObjectPlaceholderAt(std::string_view text, std::size_t at)
{
    // Past this check the four characters of the object, the comma and one character more can be
    // read without testing the bounds again.
    if (text[at] != '<' || at + 7 > text.size()) {
        return 0;
    }
    std::size_t i = at + 1;
    for (std::size_t n = 0; n < 4; ++n, ++i) {
        if (!IsAsciiAlnum(text[i])) {
            return 0;
        }
    }
    if (text[i++] != ',') {
        return 0;
    }
    const std::size_t field = i;
    // Commas and percent signs belong to the run, so one pass covers both forms. In
    // "<A000,DataA1>" the field starts at 6, the run stops at the bracket at 12, and the length is
    // 13. An empty field or a text that ends before the bracket gives 0.
    while (i < text.size() && (IsAsciiAlnum(text[i]) || text[i] == ',' || text[i] == '%')) {
        ++i;
    }
    return i > field && i < text.size() && text[i] == '>' ? i + 1 - at : 0;
}

// "%d", "%s", "%i", "%%"-less formats of research tooltips and triggers; the length, or 0.
std::size_t FormatPlaceholderAt(std::string_view text, std::size_t at)
{
    if (text[at] != '%' || at + 1 >= text.size()) {
        return 0;
    }
    const char next = text[at + 1];
    return next == 'd' || next == 's' || next == 'i' || next == 'f' ? 2 : 0;
}

std::string Listed(const std::vector<std::string>& items, std::string_view none)
{
    if (items.empty()) {
        return std::string(none);
    }
    std::string out;
    for (const std::string& item : items) {
        out += out.empty() ? "" : " ";
        out += item;
    }
    return out;
}

} // namespace

// Walks the text once, stepping over each code or placeholder as a whole so that nothing inside it
// is read a second time.
GameMarks MarksOf(std::string_view text)
{
    GameMarks marks;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '|') {
            const Markup markup = MarkupAt(text, at);
            if (markup.kind == MarkupKind::Color) {
                // Skips the bar, the "c" and the two alpha digits: "|cff00ff80" gives "00FF80".
                // Upper case makes codes that differ only in case equal, and a change of alpha
                // alone goes unnoticed.
                std::string rgb(text.substr(at + 4, 6));
                std::transform(rgb.begin(), rgb.end(), rgb.begin(),
                               [](char c) { return static_cast<char>(std::toupper(c)); });
                marks.colors.push_back(rgb);
            } else if (markup.kind == MarkupKind::Reset) {
                ++marks.resets;
            } else if (markup.kind == MarkupKind::LineBreak) {
                ++marks.lineBreaks;
            }
            // The loop ends only if the length is at least 1 for every bar, even one that starts
            // no known code.
            at += markup.length;
            continue;
        }
        // One form starts with "<" and the other with "%", so at most one length is above 0 and
        // the larger is the match.
        if (const std::size_t length =
                std::max(ObjectPlaceholderAt(text, at), FormatPlaceholderAt(text, at))) {
            marks.placeholders.emplace_back(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
    }
    // Another language may need another word order, so placeholders compare as a sorted list with
    // repeats kept. Colors stay in text order.
    std::sort(marks.placeholders.begin(), marks.placeholders.end());
    return marks;
}

std::optional<Refusal> PlaceholderRefusal(std::string_view source, std::string_view translation)
{
    const std::vector<std::string> wanted = MarksOf(source).placeholders;
    const std::vector<std::string> given = MarksOf(translation).placeholders;
    if (wanted == given) {
        return std::nullopt;
    }
    std::vector<std::string> missing;
    std::vector<std::string> added;
    // Both lists must be sorted here, as MarksOf leaves them. Repeats count: "%d" twice in the
    // source and once in the translation leaves one "%d" missing. As the lists differ, at least
    // one of the two results is not empty.
    std::set_difference(wanted.begin(), wanted.end(), given.begin(), given.end(),
                        std::back_inserter(missing));
    std::set_difference(given.begin(), given.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(added));
    std::string reason = "ce que le jeu remplace diffère :";
    if (!missing.empty()) {
        reason += " " + Listed(missing, "") + " manque à la traduction";
    }
    if (!added.empty()) {
        // The semicolon is needed only after a missing part: "%d" turned into "%s" reads "%d
        // manque à la traduction ; %s n'est pas dans la source".
        reason += std::string(missing.empty() ? " " : " ; ") + Listed(added, "") +
                  " n'est pas dans la source";
    }
    return Refusal{reason + " (le jeu montrerait le code tel quel, ou un autre nombre)"};
}

TranslationCheck::TranslationCheck(const StringTable& source, const StringTable& translation,
                                   TextKind unfielded, const DataFields* fromData)
    : parity_(translation.Strings().size())
{
    // Each translated string by its own kind, as a map's own table.
    const TableCheck own(translation, unfielded, fromData);
    // These are faults of the translation by itself, so they stay out of parity_, which counts
    // only differences from the source.
    problems_ = own.Problems();
    for (std::size_t i = 0; i < translation.Strings().size(); ++i) {
        const TableString& string = translation.Strings()[i];
        // A repeated string is not compared; its row in parity_ stays at zero, which keeps the
        // rows aligned with the translation's strings.
        if (string.repeated) {
            continue;
        }
        if (const std::optional<std::size_t> from = source.IndexOf(string.number)) {
            Compare(source, *from, translation, i, fromData);
        } else {
            TableProblem problem{ProblemLevel::Remark,
                                 string.line,
                                 1,
                                 "la chaîne " + std::to_string(string.number) +
                                     " n'est que dans la traduction : aucune chaîne de la source "
                                     "ne lui répond",
                                 string.number,
                                 std::nullopt};
            problems_.push_back(std::move(problem));
            ++parity_[i][static_cast<std::size_t>(ProblemLevel::Remark)];
        }
    }
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        const TableString& string = source.Strings()[i];
        if (!string.repeated && !translation.IndexOf(string.number)) {
            problems_.push_back(
                {ProblemLevel::Error, 1, 1,
                 "la chaîne " + std::to_string(string.number) +
                     " de la source manque à la traduction : le jeu y montre « TRIGSTR_" +
                     std::to_string(string.number) + " » ou rien",
                 string.number, FieldOfComments(source.Comments(i))});
        }
    }
    // Stable, so problems at the same place keep the order they were found in, TableCheck's first.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TableProblem& a, const TableProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
}

void TranslationCheck::Compare(const StringTable& source, std::size_t from,
                               const StringTable& translation, std::size_t index,
                               const DataFields* fromData)
{
    const TableString& string = translation.Strings()[index];
    const std::string_view original = source.CurrentText(from);
    const std::string_view translated = translation.CurrentText(index);
    // The field is taken from the translation's comments, then from the source's; an entry in the
    // map's data overrides both.
    std::optional<StringField> field = FieldOfComments(translation.Comments(index));
    if (!field) {
        field = FieldOfComments(source.Comments(from));
    }
    // Without data this iterator belongs to no container, so fromData must be tested before it is
    // compared.
    const auto known = fromData ? fromData->find(string.number) : DataFields::const_iterator();
    if (fromData && known != fromData->end()) {
        field = known->second.field;
        if (known->second.editorOnly) {
            return;
        }
    }
    if (field && EditorOnlyField(*field)) {
        return;
    }
    // The one way a problem is added here, so that the list and the count per level cannot drift
    // apart.
    const auto report = [&](ProblemLevel level, std::string message) {
        problems_.push_back(
            {level, string.bodyLine, string.bodyColumn, std::move(message), string.number, field});
        ++parity_[index][static_cast<std::size_t>(level)];
    };
    // A text left whole gets this one warning, not a second one about its letters.
    if (LeftUntranslated(original, translated)) {
        report(ProblemLevel::Warning,
               "pas traduite : le texte visible est celui de la source, lettre pour lettre");
    } else if (const std::optional<std::string> left = SourceLettersLeft(original, translated)) {
        report(ProblemLevel::Warning, *left);
    }
    const GameMarks was = MarksOf(original);
    const GameMarks is = MarksOf(translated);
    if (was.colors != is.colors) {
        report(ProblemLevel::Warning, "codes de couleur différents : source " +
                                          Listed(was.colors, "aucun") + " ; traduction " +
                                          Listed(is.colors, "aucun"));
    }
    if (was.lineBreaks != is.lineBreaks) {
        report(ProblemLevel::Warning, "« |n » différents : " + std::to_string(was.lineBreaks) +
                                          " dans la source, " + std::to_string(is.lineBreaks) +
                                          " dans la traduction");
    }
    // Only a loss is reported; a translation with more resets than its source passes.
    if (is.resets < was.resets) {
        report(ProblemLevel::Warning, "« |r » oublié : " + std::to_string(was.resets) +
                                          " dans la source, " + std::to_string(is.resets) +
                                          " dans la traduction");
    }
    if (const std::optional<Refusal> refusal = PlaceholderRefusal(original, translated)) {
        report(ProblemLevel::Error, refusal->reason);
    }
}

} // namespace tintomat
