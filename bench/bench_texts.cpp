/*
 * Builds benchmark inputs of an exact byte count by repeating a short unit, and supplies the label
 * under which each kind is reported. The same kind and size give the same bytes on every call.
 */
#include "bench_texts.h"

namespace tintomat::bench {

namespace {

std::string Repeat(std::string_view unit, std::size_t size)
{
    std::string text;
    text.reserve(size + unit.size());
    while (text.size() < size) {
        text.append(unit);
    }
    // The loop overshoots by less than one unit, so this cut may split the last one: "|c" at size
    // 5 grows to 6 bytes and ends as "|c|c|".
    text.resize(size);
    return text;
}

} // namespace

const char* TextKindName(TextKind kind)
{
    switch (kind) {
    case TextKind::Typical:
        return "typical";
    case TextKind::OpenOnly:
        return "open_only";
    case TextKind::Malformed:
        return "malformed";
    case TextKind::Nested:
        return "nested";
    case TextKind::CloseOnly:
        return "close_only";
    case TextKind::Spaces:
        return "spaces";
    }
    return "?";
}

std::string MakeText(TextKind kind, std::size_t size)
{
    switch (kind) {
    case TextKind::Typical:
        return Repeat("|cFF00FF00Un texte|r et la suite |n|cff4080C0vert|r ", size);
    case TextKind::OpenOnly:
        return Repeat("|c", size);
    case TextKind::Malformed:
        return Repeat("|cFFGG0000x|r", size);
    case TextKind::Nested: {
        // The closing half is sized from what the opening half really holds, so an odd size still
        // comes out exact: 5 gives 2 bytes and then 3.
        std::string text = Repeat("|cFF00FF00", size / 2);
        return text + Repeat("|r", size - text.size());
    }
    case TextKind::CloseOnly:
        return Repeat("|r", size);
    case TextKind::Spaces:
        return std::string(size, ' ');
    }
    return {};
}

} // namespace tintomat::bench
