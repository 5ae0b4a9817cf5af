#include "translation_commands.h"

#include "cli_io.h"
#include "colorcode/utf8_characters.h"
#include "command_options.h"
#include "commands.h"
#include "gamerules/game_text.h"
#include "platform/po/po_file.h"
#include "stringtable/string_context.h"
#include "stringtable/translation_check.h"
#include "table_commands.h"
#include "terminal_text.h"
#include "wording/french_count.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <map>

namespace tintomat {

namespace {

// PO files write line ends as "\n"; the map holds CR LF.
std::string ForPo(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string ForMap(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// "frFR", as a map's folder names a language, as translators' tools write it: "fr_FR".
std::string PoLanguage(const QString& language)
{
    const std::string given = language.toStdString();
    if (given.size() == 4) {
        return given.substr(0, 2) + "_" + given.substr(2);
    }
    return given;
}

// Why a map's text cannot go into a PO file as it is, in French: a PO file holds text only.
std::optional<std::string> PoRefusal(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return "son texte a un octet nul (à l'octet " + std::to_string(nul + 1) +
               "), qu'un fichier PO ne peut pas porter : il y serait coupé";
    }
    for (std::size_t at = 0; at < text.size(); at += Utf8CharacterLength(text, at)) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80 && Utf8CharacterLength(text, at) == 1) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            return "son texte n'est pas de l'UTF-8 valide (l'octet " + std::string(hex) +
                   ", à l'octet " + std::to_string(at + 1) + ") : un fichier PO est en UTF-8";
        }
    }
    return std::nullopt;
}

// The errors the game would show in a text, the size aside.
std::vector<std::string> MarkupErrors(std::string_view text, TextKind kind)
{
    std::vector<std::string> errors;
    for (const GameProblem& problem : ReadAsTheGame(text, kind).problems) {
        if (problem.level == ProblemLevel::Error && problem.kind != ProblemKind::Size) {
            errors.push_back(ProblemMessage(problem));
        }
    }
    return errors;
}

TextKind KindOf(const std::optional<StringField>& field, TextKind unfielded)
{
    return field ? KindOfField(field->field).value_or(unfielded) : unfielded;
}

// Why a translation would break what the game reads of its source, both as the map holds
// them, in French; nothing when it keeps it.
std::optional<std::string> TranslationRefusal(std::string_view source, std::string_view text,
                                              TextKind kind)
{
    if (std::optional<std::string> broken = PlaceholderRefusal(source, text)) {
        return broken;
    }
    const std::vector<std::string> errors = MarkupErrors(text, kind);
    if (errors.size() > MarkupErrors(source, kind).size()) {
        return "ses codes cassent : " + errors.front();
    }
    return std::nullopt;
}

// The line a translator's comments keep of a translation refused at import.
constexpr std::string_view kRefusedRemark = "refusée à l'import : ";

std::string WithoutRefusedRemark(std::string_view remarks)
{
    std::string kept;
    std::size_t at = 0;
    while (at <= remarks.size()) {
        const std::size_t end = std::min(remarks.find('\n', at), remarks.size());
        const std::string_view line = remarks.substr(at, end - at);
        if (!line.starts_with(kRefusedRemark) && !(line.empty() && end == remarks.size())) {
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
    entry.remarks = WithoutRefusedRemark(was.remarks);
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
        return;
    }
    if (const std::optional<std::string> refusal =
            TranslationRefusal(ForMap(entry.id), ForMap(entry.translation), kind)) {
        entry.fuzzy = true;
        entry.remarks += entry.remarks.empty() ? "" : "\n";
        entry.remarks += std::string(kRefusedRemark) + *refusal;
    }
}

} // namespace

int ExportPo(const QString& map, const QString& language, const QString& po, TextKind unfielded)
{
    int status = kExitSuccess;
    const std::optional<MapTable> sourceFile = ReadTable(map, {}, status);
    if (!sourceFile) {
        return status;
    }
    std::optional<MapTable> translationFile;
    if (!language.isEmpty()) {
        translationFile = ReadTable(map, language, status);
        if (!translationFile) {
            return status;
        }
    }
    const StringTable source(sourceFile->bytes);
    const std::optional<StringTable> translation =
        translationFile ? std::optional<StringTable>(translationFile->bytes) : std::nullopt;
    // The file exported before: everything of the translators' in it is kept.
    PoReading previous;
    // A pipe or a device is written into as it stands: nothing there to keep.
    if (QFileInfo(po).isFile()) {
        FileError error;
        std::optional<PoReading> read = ReadPoFile(po, error);
        if (!read) {
            TellError(QStringLiteral("%1 : %2").arg(error.path, error.reason));
            return kExitCannotRead;
        }
        previous = std::move(*read);
    }
    PreviousEntries before(std::move(previous.entries));
    std::vector<PoEntry> entries;
    std::string said;
    std::size_t translated = 0;
    std::size_t outdated = 0;
    std::size_t left = 0;
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        const TableString& string = source.Strings()[i];
        if (string.repeated) {
            continue;
        }
        const std::vector<std::string_view> comments = source.Comments(i);
        const std::optional<StringField> field = FieldOfComments(comments);
        PoEntry entry;
        entry.context = ContextOf({string.number, field});
        const PoEntry* was = before.Take(entry.context, string.number);
        std::optional<std::size_t> at;
        if (translation) {
            at = translation->IndexOf(string.number);
        }
        std::optional<std::string> refusal = PoRefusal(source.Text(i));
        if (!refusal && at) {
            refusal = PoRefusal(translation->Text(*at));
        }
        if (refusal) {
            AppendVisible(said, "chaîne " + std::to_string(string.number) +
                                    " : laissée hors du fichier PO : " + *refusal);
            said += '\n';
            ++left;
            if (was != nullptr) {
                entries.push_back(*was); // the translator's, as it was
            }
            continue;
        }
        entry.id = ForPo(source.Text(i));
        for (const std::string_view line : comments) {
            entry.comment += entry.comment.empty() ? "" : "\n";
            entry.comment += std::string(line.substr(line.starts_with(' ') ? 1 : 0));
        }
        if (at) {
            entry.translation = ForPo(translation->Text(*at));
        }
        if (was != nullptr) {
            MergeInto(entry, *was, KindOf(field, unfielded));
        }
        translated += entry.translation.empty() ? 0 : 1;
        outdated += entry.fuzzy ? 1 : 0;
        entries.push_back(std::move(entry));
    }
    const std::size_t strings = entries.size();
    std::vector<PoEntry> gone = before.Left();
    entries.insert(entries.end(), gone.begin(), gone.end());
    if (const auto error = WritePoFile(po, {previous.header, PoLanguage(language)}, entries)) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return kExitCannotWrite;
    }
    said += po.toStdString() + " : " + CountOf(strings, "chaîne", "chaînes") + ", " +
            CountOf(translated, "traduite", "traduites") + ", " + std::to_string(outdated) +
            " à revoir";
    if (!gone.empty()) {
        said += ", " +
                CountOf(gone.size(), "traduction d'une chaîne qui n'est plus gardée",
                        "traductions de chaînes qui ne sont plus gardées") +
                " (#~)";
    }
    said += '\n';
    const int result = WriteResult(said);
    return result != kExitSuccess ? result : left > 0 ? kExitProblemsFound : kExitSuccess;
}

namespace {

// What an import does of one entry: written, refused, left, or nothing to do.
struct Verdict
{
    enum class Kind
    {
        Nothing,
        Written,
        Refused,
        Left,
    };
    Kind kind = Kind::Nothing;
    std::string said;
};

// The map's tables an import reads: the source the entries were made from, and the table the
// translations go into (the same one when no language is given).
struct ImportTables
{
    const StringTable& source;
    StringTable& target;
    TextKind unfielded;
};

std::string FieldWords(const std::optional<StringField>& field)
{
    return field ? "« " + field->object + " " + field->field + " »" : "sans objet ni champ";
}

bool SameField(const std::optional<StringField>& a, const std::optional<StringField>& b)
{
    return a.has_value() == b.has_value() && (!a || (EqualIgnoringCase(a->object, b->object) &&
                                                     EqualIgnoringCase(a->field, b->field)));
}

// Why the entry is not the map's string it names, in French: its context's object and field,
// then its msgid against the source as it is now.
std::optional<std::string> MismatchOf(const PoEntry& entry, const StringContext& context,
                                      const StringTable& source, std::size_t index)
{
    const std::string name = "la chaîne " + std::to_string(context.number) + " de la carte";
    const std::optional<StringField> field = FieldOfComments(source.Comments(index));
    if (!SameField(context.field, field)) {
        return "son contexte « " + entry.context + " » ne correspond pas : " + name + " est " +
               FieldWords(field);
    }
    if (ForPo(source.Text(index)) == entry.id) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        if (!source.Strings()[i].repeated && i != index && ForPo(source.Text(i)) == entry.id) {
            return "son msgid ne correspond pas : c'est le texte de la chaîne " +
                   std::to_string(source.Strings()[i].number) + ", pas celui de " + name;
        }
    }
    return std::string("la source a changé depuis l'export : son msgid n'est plus le texte de ") +
           name;
}

Verdict Import(const PoEntry& entry, ImportTables& tables)
{
    const auto refused = [](const std::string& name, const std::string& why) {
        return Verdict{Verdict::Kind::Refused, name + " : refusée : " + why};
    };
    if (entry.obsolete) {
        return {};
    }
    const std::optional<StringContext> context = ReadContext(entry.context);
    const std::string name =
        context ? "chaîne " + std::to_string(context->number) : "« " + entry.context + " »";
    if (entry.plural) {
        return {Verdict::Kind::Left,
                name + " : remarque : une forme au pluriel, qu'aucune table de chaînes n'a : "
                       "laissée"};
    }
    if (!entry.unreadable.empty()) {
        return refused(name, entry.unreadable);
    }
    if (!context) {
        return {Verdict::Kind::Left, name + " : remarque : aucune chaîne de la carte : laissée"};
    }
    if (entry.translation.empty()) {
        return {}; // not translated yet
    }
    if (entry.fuzzy) {
        return {Verdict::Kind::Left, name + " : à revoir (la source a changé) : laissée"};
    }
    const std::optional<std::size_t> from = tables.source.IndexOf(context->number);
    if (!from) {
        return refused(name, "son contexte « " + entry.context +
                                 " » ne correspond pas : la carte n'a pas de chaîne " +
                                 std::to_string(context->number));
    }
    if (const std::optional<std::string> mismatch =
            MismatchOf(entry, *context, tables.source, *from)) {
        return refused(name, *mismatch);
    }
    const std::optional<std::size_t> index = tables.target.IndexOf(context->number);
    if (!index) {
        return refused(name, "la table de la traduction n'a pas cette chaîne");
    }
    const std::optional<StringField> field = FieldOfComments(tables.target.Comments(*index));
    const std::string text = ForMap(entry.translation);
    if (const std::optional<std::string> refusal =
            TranslationRefusal(ForMap(entry.id), text, KindOf(field, tables.unfielded))) {
        return refused(name, *refusal);
    }
    if (tables.target.CurrentText(*index) == text) {
        return {};
    }
    if (const std::optional<std::string> refusal = tables.target.Edit(*index, text)) {
        return refused(name, *refusal);
    }
    return {Verdict::Kind::Written, name + " : écrite"};
}

} // namespace

int ImportPo(const QString& map, const QString& language, const QString& po, TextKind unfielded)
{
    FileError error;
    const std::optional<PoReading> reading = ReadPoFile(po, error);
    if (!reading) {
        TellError(QStringLiteral("%1 : %2").arg(error.path, error.reason));
        return kExitCannotRead;
    }
    int status = kExitSuccess;
    const std::optional<MapTable> target = ReadTable(map, language, status);
    if (!target) {
        return status;
    }
    const std::optional<MapTable> sourceFile =
        language.isEmpty() ? target : ReadTable(map, {}, status);
    if (!sourceFile) {
        return status;
    }
    const StringTable source(sourceFile->bytes);
    StringTable table(target->bytes);
    ImportTables tables{source, table, unfielded};
    std::string said;
    std::size_t counts[4] = {};
    for (const PoEntry& entry : reading->entries) {
        const Verdict verdict = Import(entry, tables);
        ++counts[static_cast<std::size_t>(verdict.kind)];
        if (!verdict.said.empty()) {
            AppendVisible(said, verdict.said);
            said += '\n';
        }
    }
    if (table.AnyEdited()) {
        if (const auto failed = WriteMapTable(*target, table.Written())) {
            TellError(QStringLiteral("%1 : %2").arg(failed->path, failed->reason));
            return kExitCannotWrite;
        }
    }
    const std::size_t refused = counts[static_cast<std::size_t>(Verdict::Kind::Refused)];
    said += CountOf(counts[static_cast<std::size_t>(Verdict::Kind::Written)], "écrite", "écrites") +
            ", " + CountOf(refused, "refusée", "refusées") + ", " +
            CountOf(counts[static_cast<std::size_t>(Verdict::Kind::Left)], "laissée", "laissées") +
            "\n";
    const int result = WriteResult(said);
    return result != kExitSuccess ? result : refused > 0 ? kExitProblemsFound : kExitSuccess;
}

int RunCompareCommand(const CommandArguments& command)
{
    CommandOptions options(
        command.name,
        QStringLiteral("Vérifie une traduction contre sa source : deux war3map.wts, deux cartes, "
                       "ou une carte et l'une de ses langues (--langue). Les chaînes vont par "
                       "numéro ; chaque problème est écrit à sa place dans le fichier de la "
                       "traduction, comme verifier l'écrit : chaînes qui manquent, pas "
                       "traduites, codes de couleur, « |n » et « |r » qui diffèrent, ce que le "
                       "jeu remplace (<A000,DataA1>, %d) changé ; et chaque chaîne traduite "
                       "vérifiée selon son champ."),
        command.raw);
    const QCommandLineOption language(QStringLiteral("langue"),
                                      QStringLiteral("La traduction est cette langue du dossier "
                                                     "de la carte (_Locales/LANGUE.w3mod) : de "
                                                     "la seule carte donnée, ou de la seconde."),
                                      QStringLiteral("langue"));
    const QCommandLineOption least = LeastLevelOption();
    const QCommandLineOption strict = StrictOption();
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Les problèmes en JSON, un objet chacun."));
    const QCommandLineOption kind(
        QStringLiteral("champ"),
        QStringLiteral("Le genre des chaînes sans champ : fragment par défaut, ou infobulle, nom, "
                       "quete, message, touche."),
        QStringLiteral("champ"), QStringLiteral("fragment"));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({language, least, strict, json, kind});
    parser.addPositionalArgument(QStringLiteral("source"),
                                 QStringLiteral("La table de la source : un war3map.wts, un "
                                                "dossier de carte ou une archive."));
    parser.addPositionalArgument(QStringLiteral("traduction"),
                                 QStringLiteral("La table de la traduction ; sans elle, la langue "
                                                "--langue de la source."),
                                 QStringLiteral("[traduction]"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const QStringList given = parser.positionalArguments();
    if (given.isEmpty() || given.size() > 2 || (given.size() == 1 && !parser.isSet(language))) {
        options.Fail(kExitUsage, QStringLiteral("il faut la source et la traduction, ou une carte "
                                                "et --langue"));
        return options.Failed();
    }
    const std::optional<TextKind> unfielded = options.Kind(kind);
    if (!unfielded) {
        return options.Failed();
    }
    const std::optional<ProblemLevel> level = LeastLevel(parser);
    if (!level) {
        return kExitUsage;
    }
    int status = kExitSuccess;
    const std::optional<MapTable> source =
        ReadTable(given.first(), given.size() == 2 ? QString() : parser.value(language), status);
    if (!source) {
        return status;
    }
    // The source is the map's own table when only the map is given.
    const std::optional<MapTable> own =
        given.size() == 1 ? ReadTable(given.first(), {}, status) : std::nullopt;
    const std::optional<MapTable> translation =
        given.size() == 2 ? ReadTable(given[1], parser.value(language), status) : source;
    if (!translation || (given.size() == 1 && !own)) {
        return status;
    }
    const StringTable from((given.size() == 1 ? *own : *source).bytes);
    const StringTable to(translation->bytes);
    const TranslationCheck check(from, to, *unfielded);
    const std::string name = translation->path.toStdString();
    if (parser.isSet(json)) {
        const int written = WriteResult(JsonProblems(name, check.Problems(), *level));
        return written != kExitSuccess
                   ? written
                   : ProblemsStatus(check.Problems(), *level, parser.isSet(strict));
    }
    return WriteTableProblems(name, check.Problems(), *level, parser.isSet(strict));
}

} // namespace tintomat
