#include "string_context.h"

#include "string_table.h"

namespace tintomat {

namespace {

constexpr std::string_view kStart = "STRING ";

} // namespace

std::string ContextOf(const StringContext& context)
{
    std::string written = std::string(kStart) + std::to_string(context.number);
    if (context.field) {
        written += " (" + context.field->object + " " + context.field->field + ")";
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
    // " (OBJECT FIELD)": the object's id holds no blank, the field's raw name neither.
    if (!context.starts_with(" (") || !context.ends_with(')')) {
        return std::nullopt;
    }
    const std::string_view inside = context.substr(2, context.size() - 3);
    const std::size_t blank = inside.find(' ');
    if (blank == 0 || blank == std::string_view::npos || blank + 1 == inside.size() ||
        inside.find(' ', blank + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return StringContext{*number, StringField{std::string(inside.substr(0, blank)),
                                              std::string(inside.substr(blank + 1))}};
}

} // namespace tintomat
