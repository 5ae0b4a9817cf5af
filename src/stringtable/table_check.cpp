/*
 * Checks a string table's entries by the game's reading rules and gathers the problems in one list
 * ordered by line and column, with counts per string beside it. The constructor does the work in a
 * fixed order: notices of the table's form, then each string's text, then tips against hotkeys,
 * which need the fields the text pass found, then one sort. Problems found elsewhere enter through
 * Add, which relies on that sorted list. The table is not held on to, so texts edited later need a
 * new TableCheck.
 */
#include "table_check.h"

#include "colorcode/utf8_characters.h"
#include "gamerules/tip_hotkeys.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tintomat {

namespace {

// The switch has no default: a Kind added without its own case here would get the empty message at
// the end.
std::string NoticeMessage(const TableNotice& notice)
{
    const std::string number = std::to_string(notice.number);
    switch (notice.kind) {
    case TableNotice::Kind::NotAnEntry:
        return "ligne qui n'appartient à aucune chaîne : gardée telle quelle";
    case TableNotice::Kind::Repeated:
        return "la chaîne " + number + " est déjà définie plus haut : le jeu prend la première";
    case TableNotice::Kind::BraceInBody:
        return "ligne qui commence par « } » dans la chaîne " + number +
               " : les outils ne s'accordent pas sur l'endroit où elle finit";
    case TableNotice::Kind::Unended:
        return "la chaîne " + number + " n'a pas de fin : le fichier s'achève dans son texte";
    }
    return {};
}

// Any kind but Unended, one added later included, comes out as a Warning.
ProblemLevel NoticeLevel(TableNotice::Kind kind)
{
    return kind == TableNotice::Kind::Unended ? ProblemLevel::Error : ProblemLevel::Warning;
}

} // namespace

std::string VisibleStart(std::string_view text)
{
    const GameText game = ReadAsTheGame(text, TextKind::Fragment);
    constexpr std::size_t kShown = 60;
    std::string visible;
    // Whole lines are added until 60 bytes are reached, so a long text is not walked to its end,
    // but the last line added may overshoot and is cut below.
    for (std::size_t line = 0; line < game.LineCount() && visible.size() < kShown; ++line) {
        if (line > 0) {
            visible += ' ';
        }
        for (const GameRun& run : game.Line(line)) {
            visible += game.Text(run);
        }
    }
    if (visible.size() > kShown) {
        std::size_t cut = 0;
        // Steps by whole characters so that none is split: with 59 ASCII bytes before a two-byte
        // "é", the cut goes from 59 to 61 and keeps it.
        while (cut < kShown) {
            cut += Utf8CharacterLength(visible, cut);
        }
        visible.resize(cut);
        visible += "…";
    }
    return visible;
}

std::optional<std::string> HighlightedLetter(std::string_view tip)
{
    const GameText game = ReadAsTheGame(tip, TextKind::Fragment);
    if (game.LineCount() == 0) {
        return std::nullopt;
    }
    // The first run that fits wins, and only on the first line. A colored word is passed over,
    // since its first character is shorter than the run; so is a lone colored bracket, which is
    // not alphanumeric.
    for (const GameRun& run : game.Line(0)) {
        const std::string_view shown = game.Text(run);
        // A letter beyond ASCII too: a translation highlights its "É" where the key is "F".
        if (!(run.color == kDefaultTextColor) && Utf8CharacterLength(shown, 0) == shown.size() &&
            (shown.size() > 1 || std::isalnum(static_cast<unsigned char>(shown[0])) != 0)) {
            return std::string(shown);
        }
    }
    return std::nullopt;
}

TableCheck::TableCheck(const StringTable& table, TextKind unfielded, const DataFields* fromData)
{
    for (const TableNotice& notice : table.Notices()) {
        TableProblem problem{NoticeLevel(notice.kind), notice.line, 1,
                             NoticeMessage(notice),    {},          {}};
        // A NotAnEntry line belongs to no string, and its 0 would read as a real string number.
        if (notice.kind != TableNotice::Kind::NotAnEntry) {
            problem.number = notice.number;
        }
        problems_.push_back(std::move(problem));
    }
    // CheckString writes to its slot by index, so the slots must exist first. The notices above
    // are in the list but not in these counts.
    strings_.resize(table.Strings().size());
    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
        CheckString(table, i, unfielded, fromData);
    }
    CheckHotkeys(table);
    // Stable, so that at one place a notice stays before a text problem, and that before a hotkey
    // warning.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const TableProblem& a, const TableProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
}

void TableCheck::Add(std::size_t index, TableProblem problem)
{
    if (index >= strings_.size()) {
        return;
    }
    ++strings_[index].problems[static_cast<std::size_t>(problem.level)];
    // The upper bound puts the problem behind those already at the same line and column, which
    // keeps the order found without sorting again.
    const auto behind =
        std::upper_bound(problems_.begin(), problems_.end(), problem,
                         [](const TableProblem& a, const TableProblem& b) {
                             return a.line != b.line ? a.line < b.line : a.column < b.column;
                         });
    problems_.insert(behind, std::move(problem));
}

void TableCheck::CheckString(const StringTable& table, std::size_t index, TextKind unfielded,
                             const DataFields* fromData)
{
    const TableString& entry = table.Strings()[index];
    CheckedString& checked = strings_[index];
    // Without fromData this iterator belongs to no map and must not be compared, so the test below
    // asks for fromData first.
    const auto known = fromData ? fromData->find(entry.number) : DataFields::const_iterator();
    bool editorOnly = false;
    if (fromData && known != fromData->end()) {
        checked.field = known->second.field;
        checked.kind = known->second.kind;
        editorOnly = known->second.editorOnly;
    } else {
        checked.field = FieldOfComments(table.Comments(index));
        checked.kind = KindOf(checked.field, unfielded);
        editorOnly = checked.field && EditorOnlyField(*checked.field);
    }
    const GameText game = ReadAsTheGame(table.CurrentText(index), checked.kind);
    for (const GameProblem& problem : game.problems) {
        // Taken before the filter below, so the size is recorded even where the problem itself is
        // not reported.
        if (problem.kind == ProblemKind::Size) {
            checked.bytes = problem.bytes;
        }
        // The game takes the first of two strings of a number: the second's text is not shown;
        // an editor-only text is never the game's, only what would break the editor is told.
        if (problem.level == ProblemLevel::Told || entry.repeated ||
            (editorOnly && problem.level != ProblemLevel::Error)) {
            continue;
        }
        ++checked.problems[static_cast<std::size_t>(problem.level)];
        const std::size_t line = entry.bodyLine + problem.line - 1;
        const std::size_t column =
            problem.line == 1 ? entry.bodyColumn - 1 + problem.column : problem.column;
        problems_.push_back(
            {problem.level, line, column, ProblemMessage(problem), entry.number, checked.field});
    }
}

void TableCheck::CheckHotkeys(const StringTable& table)
{
    const auto& strings = table.Strings();
    // Each object's strings by field, the first of a number only.
    std::map<std::string, std::size_t> byField;
    // Lowercases object and field into one key, "A000" and "Tip" giving "a000 tip", so that
    // lookups ignore case as the comparison of field names below does.
    const auto keyOf = [](const StringField& field) {
        std::string key = field.object + ' ' + field.field;
        std::transform(key.begin(), key.end(), key.begin(), [](char c) {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        return key;
    };
    // All fields are gathered before any tip is looked at, as a hotkey's string may stand behind
    // its tip's in the file. Where two strings name the same field of one object, emplace keeps
    // the earlier.
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (strings_[i].field && !strings[i].repeated) {
            byField.emplace(keyOf(*strings_[i].field), i);
        }
    }
    for (std::size_t tip = 0; tip < strings.size(); ++tip) {
        const CheckedString& tipString = strings_[tip];
        if (!tipString.field || strings[tip].repeated) {
            continue;
        }
        // No break after a match: a tip field paired with several keys is compared with each.
        for (const TipAndKey& pair : kTipsAndKeys) {
            if (!EqualIgnoringCase(tipString.field->field, pair.tip)) {
                continue;
            }
            const auto key = byField.find(keyOf({tipString.field->object, std::string(pair.key)}));
            const std::optional<std::string> letter = HighlightedLetter(table.CurrentText(tip));
            // Nothing to compare when the object has no string for the key, the tip highlights no
            // letter or the hotkey is empty.
            if (key == byField.end() || !letter || table.CurrentText(key->second).empty()) {
                continue;
            }
            const std::string_view keyText = table.CurrentText(key->second);
            const std::string_view hotkey =
                std::string_view(keyText).substr(0, Utf8CharacterLength(keyText, 0));
            // With "Tra|cffffcc00i|rn" the letter is "i": a hotkey "I" passes, "T" gives a
            // warning. It is placed at the tip's body and counted for the tip, not for the
            // hotkey's string.
            if (!EqualIgnoringCase(*letter, hotkey)) {
                problems_.push_back({ProblemLevel::Warning, strings[tip].bodyLine,
                                     strings[tip].bodyColumn,
                                     "la lettre mise en valeur, " + *letter +
                                         ", n'est pas le raccourci, " + std::string(hotkey),
                                     strings[tip].number, tipString.field});
                ++strings_[tip].problems[static_cast<std::size_t>(ProblemLevel::Warning)];
            }
        }
    }
}

} // namespace tintomat
