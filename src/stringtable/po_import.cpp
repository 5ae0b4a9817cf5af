/*
 * Decides for one entry of a PO file whether its translation goes into the target table, and words
 * the outcome in French. ImportEntry runs a chain of checks that stops at the first that applies:
 * the entry's own state, then its context and msgid against the source table, then the text
 * against the game's rules, and last the table's Edit. The order settles which message a
 * translator sees, and nothing is written before the checks have passed. Source and target may be
 * the same table: Text gives the string as the file had it, so earlier edits do not disturb the
 * comparisons.
 */
#include "po_import.h"

#include "po_text.h"
#include "string_context.h"
#include "string_fields.h"
#include "translation_state.h"

#include <optional>

namespace tintomat {

namespace {

std::string FieldWords(const std::optional<StringField>& field)
{
    return field ? "« " + field->object + " " + field->field + " »" : "sans objet ni champ";
}

// The two sides are not alike: only a level 0 in `a` matches every level, so the context goes
// first and the table's field second.
bool SameField(const std::optional<StringField>& a, const std::optional<StringField>& b)
{
    // A context written before levels were (level 0) names the field at any level.
    return a.has_value() == b.has_value() && (!a || (EqualIgnoringCase(a->object, b->object) &&
                                                     EqualIgnoringCase(a->field, b->field) &&
                                                     (a->level == 0 || a->level == b->level)));
}

// Why the entry is not the map's string it names, in French: its context's object and field,
// then its msgid against the source as it is now.
std::optional<Refusal> MismatchOf(const PoEntry& entry, const StringContext& context,
                                  const StringTable& source, std::size_t index,
                                  const PoMapData* data)
{
    const std::string name = "la chaîne " + std::to_string(context.number) + " de la carte";
    // The field the export named: the map's data's, or, in a file exported without it, the
    // comment's.
    const std::optional<StringField> field = FieldOfEntry(data, source, index, {}).field;
    // Either field will do, so a file exported without the map's data still imports once the data
    // is there.
    if (!SameField(context.field, field) &&
        !SameField(context.field, FieldOfComments(source.Comments(index)))) {
        return Refusal{"son contexte « " + entry.context + " » ne correspond pas : " + name +
                       " est " + FieldWords(field)};
    }
    // Compared with PO line ends: a map's "a\r\nb" stands in the entry as "a\nb".
    if (ForPo(source.Text(index)) == entry.id) {
        return std::nullopt;
    }
    // The entry is refused whatever this search finds; it only tells a msgid that belongs to
    // another string from a source that changed.
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        if (!source.Strings()[i].repeated && i != index && ForPo(source.Text(i)) == entry.id) {
            return Refusal{"son msgid ne correspond pas : c'est le texte de la chaîne " +
                           std::to_string(source.Strings()[i].number) + ", pas celui de " + name};
        }
    }
    return Refusal{"la source a changé depuis l'export : son msgid n'est plus le texte de " + name};
}

} // namespace

ImportVerdict ImportEntry(const PoEntry& entry, ImportTables& tables)
{
    const auto refused = [](const std::string& name, const std::string& why) {
        return ImportVerdict{ImportVerdict::Kind::Refused, name + " : refusée : " + why};
    };
    if (entry.obsolete) {
        return {};
    }
    // Read this early because the messages below need the name; a context that cannot be read is
    // quoted whole.
    const std::optional<StringContext> context = ReadContext(entry.context);
    const std::string name =
        context ? "chaîne " + std::to_string(context->number) : "« " + entry.context + " »";
    if (entry.plural) {
        return {ImportVerdict::Kind::Left,
                name + " : remarque : une forme au pluriel, qu'aucune table de chaînes n'a : "
                       "laissée"};
    }
    if (!entry.unreadable.empty()) {
        return refused(name, entry.unreadable);
    }
    if (!context) {
        return {ImportVerdict::Kind::Left,
                name + " : remarque : aucune chaîne de la carte : laissée"};
    }
    // Ahead of the fuzzy and msgid checks, so an untranslated entry gives no message even where
    // its source has changed.
    if (entry.translation.empty()) {
        return {}; // not translated yet
    }
    if (entry.fuzzy) {
        return {ImportVerdict::Kind::Left, name + " : à revoir (la source a changé) : laissée"};
    }
    const std::optional<std::size_t> from = tables.source.IndexOf(context->number);
    if (!from) {
        return refused(name, "son contexte « " + entry.context +
                                 " » ne correspond pas : la carte n'a pas de chaîne " +
                                 std::to_string(context->number));
    }
    if (const std::optional<Refusal> mismatch =
            MismatchOf(entry, *context, tables.source, *from, tables.data)) {
        return refused(name, mismatch->reason);
    }
    // Looked up anew: the same number may stand at another index in the target table.
    const std::optional<std::size_t> index = tables.target.IndexOf(context->number);
    if (!index) {
        return refused(name, "la table de la traduction n'a pas cette chaîne");
    }
    const TextKind kind = FieldOfEntry(tables.data, tables.target, *index, tables.unfielded).kind;
    // Edit refuses a line feed with no CR before it, so the text gets the map's line ends first.
    const std::string text = ForMap(entry.translation);
    if (const std::optional<Refusal> refusal = TranslationRefusal(ForMap(entry.id), text, kind)) {
        return refused(name, refusal->reason);
    }
    // CurrentText counts edits made earlier, so the same text imported twice is written once.
    if (tables.target.CurrentText(*index) == text) {
        return {};
    }
    // The one rule of what is translated: the source's own words are none, and never take the
    // place of a translation the table holds.
    if (LeftUntranslated(tables.source.Text(*from), text)) {
        return {ImportVerdict::Kind::Left,
                name + " : le texte de la source, pas une traduction : laissée"};
    }
    if (const std::optional<Refusal> refusal = tables.target.Edit(*index, text)) {
        return refused(name, refusal->reason);
    }
    return {ImportVerdict::Kind::Written, name + " : écrite"};
}

} // namespace tintomat
