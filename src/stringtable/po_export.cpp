#include "po_export.h"

#include "po_text.h"
#include "string_context.h"
#include "string_fields.h"
#include "translation_reuse.h"
#include "translation_state.h"

#include <algorithm>
#include <map>
#include <optional>

namespace tintomat {

namespace {

// The line a translator's comments keep of a translation refused at import.
constexpr std::string_view kRefusedRemark = "refusée à l'import : ";
// The line of a translation carried over a change of its source's numbers; it goes once the
// translator has looked (the entry no longer fuzzy).
constexpr std::string_view kReviewRemark = "revue : seuls ";

std::string WithoutRemark(std::string_view remarks, std::string_view remark)
{
    std::string kept;
    std::size_t at = 0;
    while (at <= remarks.size()) {
        const std::size_t end = std::min(remarks.find('\n', at), remarks.size());
        const std::string_view line = remarks.substr(at, end - at);
        if (!line.starts_with(remark) && !(line.empty() && end == remarks.size())) {
            kept += kept.empty() ? "" : "\n";
            kept += line;
        }
        at = end + 1;
    }
    return kept;
}

// The entries of the PO file exported before, found by their context, else by their number.
class PreviousEntries
{
public:
    explicit PreviousEntries(std::vector<PoEntry> entries) : entries_(std::move(entries))
    {
        used_.resize(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const PoEntry& entry = entries_[i];
            if (entry.obsolete || entry.plural || !entry.unreadable.empty()) {
                continue;
            }
            byContext_.emplace(entry.context, i);
            if (const std::optional<StringContext> context = ReadContext(entry.context)) {
                byNumber_.emplace(context->number, i);
            }
        }
    }

    const PoEntry* Take(const std::string& context, std::uint64_t number)
    {
        auto found = byContext_.find(context);
        std::optional<std::size_t> at;
        if (found != byContext_.end()) {
            at = found->second;
        } else if (const auto numbered = byNumber_.find(number); numbered != byNumber_.end()) {
            at = numbered->second;
        }
        if (!at || used_[*at]) {
            return nullptr;
        }
        used_[*at] = true;
        return &entries_[*at];
    }

    // What no string of the map took, a translation in it: kept as translators' tools keep
    // the entries of strings gone.
    std::vector<PoEntry> Left() const
    {
        std::vector<PoEntry> left;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const PoEntry& entry = entries_[i];
            const bool translated =
                !entry.translation.empty() ||
                std::any_of(entry.pluralForms.begin(), entry.pluralForms.end(),
                            [](const std::string& form) { return !form.empty(); });
            if (!used_[i] && entry.unreadable.empty() && translated) {
                left.push_back(entry);
                left.back().obsolete = true;
            }
        }
        return left;
    }

private:
    std::vector<PoEntry> entries_;
    std::vector<bool> used_;
    std::map<std::string, std::size_t> byContext_;
    std::map<std::uint64_t, std::size_t> byNumber_;
};

// The entry of a string with what the previous file held for it: its translation kept, to
// be looked at again where the source changed or an import would refuse it.
void MergeInto(PoEntry& entry, const PoEntry& was, TextKind kind)
{
    entry.remarks = WithoutRemark(was.remarks, kRefusedRemark);
    if (!was.fuzzy) {
        entry.remarks = WithoutRemark(entry.remarks, kReviewRemark);
    }
    if (was.translation.empty()) {
        if (was.id != entry.id && !entry.translation.empty()) {
            entry.fuzzy = true;
            entry.previousId = was.id;
        }
        return;
    }
    entry.translation = was.translation;
    entry.fuzzy = was.fuzzy;
    entry.previousId = was.previousId;
    if (was.id != entry.id) {
        entry.fuzzy = true;
        entry.previousId = was.id;
        // A review not yet done speaks of an older change: only the newest one's is said.
        entry.remarks = WithoutRemark(entry.remarks, kReviewRemark);
        if (const std::optional<ReusedTranslation> reused =
                ReuseTranslation(was.id, entry.id, was.translation)) {
            entry.translation = reused->text;
            entry.remarks += entry.remarks.empty() ? "" : "\n";
            entry.remarks += reused->review;
        }
        return;
    }
    if (const std::optional<Refusal> refusal =
            TranslationRefusal(ForMap(entry.id), ForMap(entry.translation), kind)) {
        entry.fuzzy = true;
        entry.remarks += entry.remarks.empty() ? "" : "\n";
        entry.remarks += std::string(kRefusedRemark) + refusal->reason;
    }
}

} // namespace

PoExport ExportEntries(const StringTable& source, const StringTable* translation,
                       std::vector<PoEntry> previous, TextKind unfielded, const PoMapData* data)
{
    PreviousEntries before(std::move(previous));
    PoExport made;
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        const TableString& string = source.Strings()[i];
        if (string.repeated) {
            continue;
        }
        const std::vector<std::string_view> comments = source.Comments(i);
        const EntryField named = FieldOfEntry(data, source, i, unfielded);
        const std::optional<StringField>& field = named.field;
        PoEntry entry;
        entry.context = ContextOf({string.number, field});
        const PoEntry* was = before.Take(entry.context, string.number);
        std::optional<std::size_t> at;
        if (translation != nullptr) {
            at = translation->IndexOf(string.number);
        }
        std::optional<Refusal> refusal = PoRefusal(source.Text(i));
        if (!refusal && at) {
            refusal = PoRefusal(translation->Text(*at));
        }
        if (refusal) {
            made.leftOut.push_back("chaîne " + std::to_string(string.number) +
                                   " : laissée hors du fichier PO : " + refusal->reason);
            if (was != nullptr) {
                made.entries.push_back(*was); // the translator's, as it was
            }
            continue;
        }
        entry.id = ForPo(source.Text(i));
        if (data != nullptr) {
            if (const auto places = data->places.find(string.number);
                places != data->places.end()) {
                for (const std::string& place : places->second) {
                    entry.comment += entry.comment.empty() ? "" : "\n";
                    entry.comment += place;
                }
            }
        }
        for (const std::string_view line : comments) {
            entry.comment += entry.comment.empty() ? "" : "\n";
            entry.comment += std::string(line.substr(line.starts_with(' ') ? 1 : 0));
        }
        // A language's table starts as a copy of the source's: a string still as its source
        // is no translation, however the table came to hold it.
        if (at && !LeftUntranslated(source.Text(i), translation->Text(*at))) {
            entry.translation = ForPo(translation->Text(*at));
        }
        if (was != nullptr) {
            MergeInto(entry, *was, named.kind);
        }
        // The one rule again for what the file exported before held: a msgstr that is its
        // msgid's words is no translation, and an empty one says so to every PO tool.
        if (!entry.translation.empty() &&
            LeftUntranslated(source.Text(i), ForMap(entry.translation))) {
            entry.translation.clear();
            entry.fuzzy = false;
            entry.previousId.clear();
            entry.remarks = WithoutRemark(entry.remarks, kReviewRemark);
        }
        ++made.strings;
        made.translated += entry.translation.empty() ? 0 : 1;
        made.outdated += entry.fuzzy ? 1 : 0;
        made.entries.push_back(std::move(entry));
    }
    std::vector<PoEntry> gone = before.Left();
    made.gone = gone.size();
    made.entries.insert(made.entries.end(), std::make_move_iterator(gone.begin()),
                        std::make_move_iterator(gone.end()));
    return made;
}

} // namespace tintomat
