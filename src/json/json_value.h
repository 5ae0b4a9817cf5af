#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintomat {

// A value of a JSON document (RFC 8259), as read.
struct JsonValue
{
    enum class Type
    {
        Null,
        Boolean,
        Number,
        String,
        Array,
        Object,
    };

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string; // UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members; // in the document's order

    // The member under the key, the last one where the key is repeated, as browsers read it;
    // nothing when there is none or this is no object.
    const JsonValue* Member(std::string_view key) const;
};

// The document's one value, surrounded by blanks only; nothing for anything that is not JSON,
// nested deeper than 64, or holds a string that is not valid UTF-8.
std::optional<JsonValue> ParseJson(std::string_view text);

} // namespace tintomat
