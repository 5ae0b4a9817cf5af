#pragma once

#include "gamerules/text_kinds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// The object and the field a string belongs to, as the World Editor's comment names them: the
// object's four-character id and the field's raw name, whatever the editor's language.
struct StringField
{
    std::string object; // "H042"
    std::string field;  // "Ubertip"
};

// Read from comment lines such as " Units: H042 (Changling), Ubertip (Tooltip - Extended)",
// " Войска: h01R (Fire Archer), Tip (Подсказка: краткая (utip))" or
// " 技能: A0B3 (…), Researchubertip (提示工具 - 研究 - 扩展[aub1])": only the id and the field
// name, never the translated labels. Nothing when no line fits.
std::optional<StringField> FieldOfComments(const std::vector<std::string_view>& comments);

// The kind of text of a field, as the game shows it; nothing for a field it does not know.
std::optional<TextKind> KindOfField(std::string_view field);
// The kind a string is read as: its field's, or `unfielded` for a string without a field or with
// one the game's rules do not know. The one fallback of the check, the export and the import.
TextKind KindOf(const std::optional<StringField>& field, TextKind unfielded);

// The field that holds the title of a tooltip whose body is `body` ("Tip" for "Ubertip"), of the
// same object; nothing for a field that is no tooltip's body.
std::optional<std::string_view> TitleFieldOf(std::string_view body);

// Whether two names are the same, ASCII letters of either case: the editor's comments do not
// keep to one case, nor does a hotkey to its highlighted letter's.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether a field's text is shown only in the editor, never in the game.
bool EditorOnlyField(std::string_view field);

} // namespace tintomat
