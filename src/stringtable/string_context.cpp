#include "string_context.h"

#include "string_table.h"

#include <algorithm>

namespace tintomat {

namespace {

constexpr std::string_view kStart = "STRING ";

} // namespace

std::string ContextOf(const StringContext& context)
{
    std::string written = std::string(kStart) + std::to_string(context.number);
    if (context.field) {
        // A blank would end the word: an info's field ("nom de la carte") is written with '_'.
        std::string field = context.field->field;
        std::replace(field.begin(), field.end(), ' ', '_');
        written += " (" + context.field->object + " " + field;
        if (context.field->level > 0) {
            written += " " + std::to_string(context.field->level);
        }
        written += ")";
    }
    return written;
}

std::optional<StringContext> ReadContext(std::string_view context)
{
    if (!context.starts_with(kStart)) {
        return std::nullopt;
    }
    context.remove_prefix(kStart.size());
    const std::size_t digits = std::min(context.find(' '), context.size());
    const std::optional<std::uint64_t> number = ReadStringNumber(context.substr(0, digits));
    if (!number) {
        return std::nullopt;
    }
    context.remove_prefix(digits);
    if (context.empty()) {
        return StringContext{*number, std::nullopt};
    }
    // " (OBJECT FIELD)", or " (OBJECT FIELD LEVEL)" where the map's data has levels: the
    // object's id holds no blank, the field's raw name neither. Files exported before levels
    // were written read as they always did.
    if (!context.starts_with(" (") || !context.ends_with(')')) {
        return std::nullopt;
    }
    const std::string_view inside = context.substr(2, context.size() - 3);
    const std::size_t blank = inside.find(' ');
    if (blank == 0 || blank == std::string_view::npos || blank + 1 == inside.size()) {
        return std::nullopt;
    }
    std::string_view field = inside.substr(blank + 1);
    std::int32_t level = 0;
    if (const std::size_t second = field.find(' '); second != std::string_view::npos) {
        const std::string_view levelDigits = field.substr(second + 1);
        if (second == 0 || levelDigits.empty() || levelDigits.size() > 9 ||
            levelDigits.front() == '0' ||
            !std::all_of(levelDigits.begin(), levelDigits.end(),
                         [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        level = std::stoi(std::string(levelDigits));
        field = field.substr(0, second);
    }
    StringField read{std::string(inside.substr(0, blank)), std::string(field)};
    read.level = level;
    return StringContext{*number, std::move(read)};
}

} // namespace tintomat
