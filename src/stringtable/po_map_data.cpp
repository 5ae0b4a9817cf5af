/*
 * Finds the field and text kind of a table's string, from the map's data by string number first,
 * then from the string's comments.
 */
#include "po_map_data.h"

#include "po_text.h"
#include "string_fields.h"

namespace tintomat {

EntryField FieldOfEntry(const PoMapData* data, const StringTable& table, std::size_t index,
                        TextKind unfielded)
{
    if (data != nullptr) {
        const auto found = data->fields.find(table.Strings()[index].number);
        if (found != data->fields.end()) {
            return {found->second.field, found->second.kind};
        }
    }
    std::optional<StringField> field = FieldOfComments(table.Comments(index));
    // Taken before the field is moved from.
    const TextKind kind = KindOf(field, unfielded);
    return {std::move(field), kind};
}

} // namespace tintomat
