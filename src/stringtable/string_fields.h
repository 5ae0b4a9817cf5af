#pragma once

#include "gamerules/text_kinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintomat {

// Where a string's field was read: the table's comment (or nothing but the table), or the map's
// own object data, script or info.
enum class FieldSource
{
    Table,
    Object,
    Script,
    Info,
};

// "table", "objet", "script", "info": the où column's words.
std::string_view FieldSourceName(FieldSource source);

// The object and the field a string belongs to, as the World Editor's comment names them: the
// object's four-character id and the field's raw name, whatever the editor's language; or as the
// map's data names them, with the level where the data has levels.
struct StringField
{
    std::string object; // "H042"
    std::string field;  // "Ubertip"
    // Shown by the editor alone: a doodad's name (the comment's label says doodad), a buff's
    // editor name, an editor suffix.
    bool editorOnly = false;
    FieldSource source = FieldSource::Table;
    std::int32_t level = 0; // from 1 in the object data of levels; 0 where none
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
// The same of a string's field, its object's kind counted: a doodad's name is the editor's alone.
bool EditorOnlyField(const StringField& field);

} // namespace tintomat
