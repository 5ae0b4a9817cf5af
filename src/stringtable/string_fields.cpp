#include "string_fields.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tintomat {

namespace {

// The fields of objects whose text the game shows, by their raw names in the object editor's
// files (the object data's SLK and the World Editor's comments in war3map.wts, as listed in
// the community's references of the object editor's fields, e.g. the WC3 Modding information
// center's "Object editor fields" and the Hive Workshop's object data tutorials). How sure:
// certain for the tooltips, names and hotkeys, which the game shows in its tooltips and
// command card; EditorSuffix is shown by the editor only.
struct FieldKind
{
    std::string_view field;
    TextKind kind;
};

constexpr std::array kFieldKinds = {
    FieldKind{"Tip", TextKind::TooltipTitle},
    FieldKind{"Ubertip", TextKind::Tooltip},
    FieldKind{"Description", TextKind::Tooltip},
    FieldKind{"Revivetip", TextKind::TooltipTitle},
    FieldKind{"Awakentip", TextKind::TooltipTitle},
    FieldKind{"Untip", TextKind::TooltipTitle},
    FieldKind{"Unubertip", TextKind::Tooltip},
    FieldKind{"Researchtip", TextKind::TooltipTitle},
    FieldKind{"Researchubertip", TextKind::Tooltip},
    FieldKind{"Bufftip", TextKind::TooltipTitle},
    FieldKind{"Buffubertip", TextKind::Tooltip},
    FieldKind{"Name", TextKind::Name},
    FieldKind{"Propernames", TextKind::Name},
    FieldKind{"Hotkey", TextKind::Hotkey},
    FieldKind{"Researchhotkey", TextKind::Hotkey},
    FieldKind{"Unhotkey", TextKind::Hotkey},
    FieldKind{"EditorSuffix", TextKind::Fragment},
};

bool IsIdCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Behind the parenthesis that closes the one at `open`, nested ones inside; npos when none.
std::size_t BehindParentheses(std::string_view text, std::size_t open)
{
    int depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ')' && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

std::optional<StringField> FieldOfComment(std::string_view line)
{
    // "<label>: <id> (<object's name>), <field> (<field's label>)"; the label's colon may be
    // the full-width one of Chinese and Japanese editors.
    std::size_t at = line.find(": ");
    std::size_t skip = 2;
    const std::size_t wide = line.find("\xEF\xBC\x9A"); // U+FF1A
    if (wide != std::string_view::npos && (at == std::string_view::npos || wide < at)) {
        at = wide;
        skip = 3;
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    at += skip;
    while (at < line.size() && line[at] == ' ') {
        ++at;
    }
    if (line.size() - at < 4 ||
        !std::all_of(line.begin() + at, line.begin() + at + 4, IsIdCharacter)) {
        return std::nullopt;
    }
    StringField found{std::string(line.substr(at, 4)), {}};
    at += 4;
    if (at < line.size() && line[at] == ' ' && at + 1 < line.size() && line[at + 1] == '(') {
        at = BehindParentheses(line, at + 1);
    } else if (at < line.size() && line[at] != ',') {
        return std::nullopt; // a longer word, not an id
    }
    if (at == std::string_view::npos || line.substr(at, 2) != ", ") {
        return std::nullopt;
    }
    at += 2;
    const std::size_t start = at;
    while (at < line.size() && IsIdCharacter(line[at])) {
        ++at;
    }
    if (at == start || (at < line.size() && line[at] != ' ')) {
        return std::nullopt;
    }
    found.field = std::string(line.substr(start, at - start));
    return found;
}

} // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<StringField> FieldOfComments(const std::vector<std::string_view>& comments)
{
    for (const std::string_view comment : comments) {
        if (auto found = FieldOfComment(comment)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<TextKind> KindOfField(std::string_view field)
{
    for (const FieldKind& known : kFieldKinds) {
        if (EqualIgnoringCase(known.field, field)) {
            return known.kind;
        }
    }
    return std::nullopt;
}

TextKind KindOf(const std::optional<StringField>& field, TextKind unfielded)
{
    return field ? KindOfField(field->field).value_or(unfielded) : unfielded;
}

std::optional<std::string_view> TitleFieldOf(std::string_view body)
{
    // A tooltip's body and the title the game sets above it, fields of the same object.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTitles = {{
        {"Ubertip", "Tip"},
        {"Unubertip", "Untip"},
        {"Researchubertip", "Researchtip"},
        {"Buffubertip", "Bufftip"},
    }};
    for (const auto& [known, title] : kTitles) {
        if (EqualIgnoringCase(known, body)) {
            return title;
        }
    }
    return std::nullopt;
}

bool EditorOnlyField(std::string_view field)
{
    return EqualIgnoringCase(field, "EditorSuffix");
}

} // namespace tintomat
