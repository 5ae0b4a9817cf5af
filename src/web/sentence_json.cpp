/*
 * Turns a JSON request into one finished sentence by checking its members and handing them to the
 * shared wording functions. SentenceFor picks the sentence by "phrase", and a helper for each
 * larger sentence reads what that one needs. A missing or malformed required number gives no
 * sentence at all, while a missing text becomes empty and a missing flag false.
 */
#include "sentence_json.h"

#include "gamerules/text_kinds.h"
#include "wording/french_count.h"
#include "wording/sentences.h"

#include <cmath>
#include <cstdint>

namespace tintomat {

namespace {

// A whole number of the request, from 0 up; nothing when it is missing or is not one.
std::optional<std::uint64_t> Count(const JsonValue& request, std::string_view name)
{
    const JsonValue* value = request.Member(name);
    // The bound is 2^53, up to which a double holds every whole number exactly, and it keeps the
    // cast below in range. So 3.0 gives 3, while -1 and 2.5 give nothing; NaN fails the floor
    // comparison, as it equals nothing.
    if (value == nullptr || value->type != JsonValue::Type::Number || value->number < 0 ||
        value->number > 9007199254740992.0 || std::floor(value->number) != value->number) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(value->number);
}

std::string Text(const JsonValue& request, std::string_view name)
{
    // A member of another type reads like a missing one, so a caller cannot tell either from an
    // empty string.
    const JsonValue* value = request.Member(name);
    return value != nullptr && value->type == JsonValue::Type::String ? value->string
                                                                      : std::string();
}

bool Flag(const JsonValue& request, std::string_view name)
{
    const JsonValue* value = request.Member(name);
    // Only a JSON true counts: the number 1 or the string "true" reads as false.
    return value != nullptr && value->type == JsonValue::Type::Boolean && value->boolean;
}

std::optional<std::string> Summary(const JsonValue& request)
{
    const std::optional<std::uint64_t> strings = Count(request, "chaines");
    const std::optional<std::uint64_t> withErrors = Count(request, "erreurs");
    if (!strings || !withErrors) {
        return std::nullopt;
    }
    const std::string table = Text(request, "table");
    const std::string translation = Text(request, "traduction");
    // The last two counts are optional and go on as nothing when absent, unlike the two checked
    // above.
    return TableSummaryLine({table, *strings, *withErrors, translation, Flag(request, "modifiee"),
                             Count(request, "trouvees"), Count(request, "montrees")});
}

std::optional<std::string> Problem(const JsonValue& request)
{
    const std::optional<ProblemLevel> level = LevelNamed(Text(request, "niveau"));
    const std::optional<std::uint64_t> line = Count(request, "ligne");
    const std::optional<std::uint64_t> column = Count(request, "colonne");
    if (!level || !line || !column) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> drawnLine = Count(request, "ligneDuJeu");
    const std::optional<std::uint64_t> drawnColumn = Count(request, "colonneDuJeu");
    std::optional<DrawnAt> drawn;
    // Half a place is no place: a line without its column leaves the drawn place out, but the
    // sentence is still made.
    if (drawnLine && drawnColumn) {
        drawn = DrawnAt{*drawnLine, *drawnColumn};
    }
    return ProblemLine(LevelLabel(*level), *line, *column, drawn, Text(request, "message"));
}

std::optional<std::string> Size(const JsonValue& request)
{
    const std::optional<std::uint64_t> gradient = Count(request, "degrade");
    const std::optional<std::uint64_t> whole = Count(request, "texte");
    if (!gradient || !whole) {
        return std::nullopt;
    }
    const std::string forKind = Text(request, "pour");
    return GradientSizeLine(
        {*gradient, *whole, Count(request, "budget"), forKind, Flag(request, "horsBudget")});
}

} // namespace

std::optional<std::string> SentenceFor(const JsonValue& request)
{
    const std::string phrase = Text(request, "phrase");
    if (phrase == "resume") {
        return Summary(request);
    }
    if (phrase == "probleme") {
        return Problem(request);
    }
    if (phrase == "taille") {
        return Size(request);
    }
    // The sentences above do not use "nombre", so it is required only from here on; an unknown
    // phrase ends with nothing whether it has one or not.
    const std::optional<std::uint64_t> count = Count(request, "nombre");
    if (!count) {
        return std::nullopt;
    }
    if (phrase == "autres") {
        return LeftOutProblemsLine(*count);
    }
    if (phrase == "compte") {
        return CountOf(*count, Text(request, "un"), Text(request, "plusieurs"));
    }
    return std::nullopt;
}

} // namespace tintomat
