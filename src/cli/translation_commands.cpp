/*
 * Moves a map's strings between its string tables and PO files, and checks a translated table
 * against its source. ExportPo gives each entry a context that starts with the string's number,
 * and ImportPo finds the string again by that number alone, so both depend on the same context
 * format. Line ends become LF on the way out and CR LF on the way back. A problem with one entry
 * is listed and the rest go on, while a file that cannot be read or written ends the command with
 * its exit status.
 */
#include "translation_commands.h"

#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "gamerules/game_text.h"
#include "platform/po/po_file.h"
#include "stringtable/translation_check.h"
#include "table_commands.h"
#include "terminal_text.h"

#include <QFileInfo>
#include <map>

namespace tintomat {

namespace {

// PO files write line ends as "\n"; the map holds CR LF.
std::string ForPo(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Only a CR right before an LF is dropped, so "a\r\nb" becomes "a\nb"; a CR by itself is
        // kept.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        out += text[at];
    }
    return out;
}

// The way back from ForPo: every LF gets a CR before it. The text must come with bare LFs, since a
// CR LF would leave with two CRs.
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

// "STRING 12 (A0B3 Researchubertip)": the string's number, and its object and field.
std::string ContextOf(std::size_t number, const std::optional<StringField>& field)
{
    std::string context = "STRING " + std::to_string(number);
    if (field) {
        context += " (" + field->object + " " + field->field + ")";
    }
    return context;
}

// Reads back what ContextOf writes: "STRING 12 (A0B3 Tip)" gives 12. What follows the space is not
// looked at, so an entry still finds its string when the object or field has changed. "STRING 12x"
// gives nothing, nor does a context without digits.
std::optional<std::size_t> NumberOfContext(std::string_view context)
{
    constexpr std::string_view kStart = "STRING ";
    if (!context.starts_with(kStart)) {
        return std::nullopt;
    }
    std::size_t number = 0;
    std::size_t at = kStart.size();
    const std::size_t first = at;
    // Nine digits at most keep the number below a billion, which fits even a 32-bit std::size_t. A
    // tenth digit stops the loop and, not being a space, makes the context refused just below.
    for (; at < context.size() && context[at] >= '0' && context[at] <= '9' && at - first < 9;
         ++at) {
        number = number * 10 + static_cast<std::size_t>(context[at] - '0');
    }
    if (at == first || (at < context.size() && context[at] != ' ')) {
        return std::nullopt;
    }
    return number;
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

} // namespace

int ExportPo(const QString& map, const QString& language, const QString& po)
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
    // The source's texts when the file was last written: a translation made from another one is
    // out of date.
    std::map<std::string, std::string> before;
    // On a first export there is no file, the map stays empty and no entry is marked. A file that
    // exists but cannot be read ends the export here, before it would be overwritten.
    if (QFileInfo::exists(po)) {
        FileError error;
        const std::optional<PoReading> previous = ReadPoFile(po, error);
        if (!previous) {
            TellError(QStringLiteral("%1 : %2").arg(error.path, error.reason));
            return kExitCannotRead;
        }
        for (const PoEntry& entry : previous->entries) {
            before[entry.context] = entry.id;
        }
    }
    std::vector<PoEntry> entries;
    std::size_t translated = 0;
    std::size_t outdated = 0;
    for (std::size_t i = 0; i < source.Strings().size(); ++i) {
        const TableString& string = source.Strings()[i];
        // A string marked as repeated gets no entry and does not count in the totals.
        if (string.repeated) {
            continue;
        }
        const std::vector<std::string_view> comments = source.Comments(i);
        PoEntry entry;
        entry.context = ContextOf(string.number, FieldOfComments(comments));
        entry.id = ForPo(source.Text(i));
        for (const std::string_view line : comments) {
            // The comment lines are joined by LF, each without its first space; further spaces are
            // kept as indentation.
            entry.comment += entry.comment.empty() ? "" : "\n";
            entry.comment += std::string(line.substr(line.starts_with(' ') ? 1 : 0));
        }
        if (translation) {
            // Strings are matched by number, not by position. One that the translation's table
            // lacks keeps an empty translation and counts as untranslated.
            if (const std::optional<std::size_t> at = translation->IndexOf(string.number)) {
                entry.translation = ForPo(translation->Text(*at));
            }
        }
        translated += entry.translation.empty() ? 0 : 1;
        const auto was = before.find(entry.context);
        // Marked only when the same context had another source text before: "Feu" then and "Feu
        // vif" now makes the entry fuzzy, with "Feu" as its previous id. A new context has nothing
        // to compare with, and an untranslated entry has nothing to look at again. ImportPo leaves
        // fuzzy entries out.
        if (was != before.end() && was->second != entry.id && !entry.translation.empty()) {
            entry.fuzzy = true;
            entry.previousId = was->second;
            ++outdated;
        }
        entries.push_back(std::move(entry));
    }
    if (const auto error = WritePoFile(po, entries)) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return kExitCannotWrite;
    }
    return WriteResult(QStringLiteral("%1 : %2 chaînes, %3 traduites, %4 à revoir\n")
                           .arg(po)
                           .arg(entries.size())
                           .arg(translated)
                           .arg(outdated)
                           .toStdString());
}

// Each entry passes a row of tests, from the cheapest to those that read its text, and the first
// that fails decides its line in the list. Edits gather in the table in memory and reach the disk
// once, after the last entry.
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
    StringTable table(target->bytes);
    std::string said;
    std::size_t written = 0;
    std::size_t refused = 0;
    std::size_t left = 0;
    const auto tell = [&said](const std::string& line) {
        // The lines quote text from the PO file, so they go through AppendVisible. The line end is
        // added after it, because AppendVisible would turn an LF into a visible symbol.
        AppendVisible(said, line);
        said += '\n';
    };
    for (const PoEntry& entry : reading->entries) {
        const std::optional<std::size_t> number = NumberOfContext(entry.context);
        const std::string name = number ? "chaîne " + std::to_string(*number) : entry.context;
        if (entry.plural) {
            tell(name + " : remarque : une forme au pluriel, qu'aucune table de chaînes n'a : "
                        "laissée");
            ++left;
            continue;
        }
        if (!number) {
            tell("« " + entry.context + " » : remarque : aucune chaîne de la carte : laissée");
            ++left;
            continue;
        }
        // Skipped without a line or a count, as a half-finished PO file may hold many of these.
        if (entry.translation.empty()) {
            continue; // not translated yet
        }
        if (entry.fuzzy) {
            tell(name + " : à revoir (la source a changé) : laissée");
            ++left;
            continue;
        }
        const std::optional<std::size_t> index = table.IndexOf(*number);
        if (!index) {
            tell(name + " : refusée : la table de la traduction n'a pas cette chaîne");
            ++refused;
            continue;
        }
        const std::optional<StringField> field = FieldOfComments(table.Comments(*index));
        // The kind comes from the field named in the target table's comments, not from the PO
        // context; `unfielded` serves when there is no field or its kind is not known.
        const TextKind kind = field ? KindOfField(field->field).value_or(unfielded) : unfielded;
        const std::string text = ForMap(entry.translation);
        // Both texts are put in the map's CR LF form, so that line ends make no difference between
        // them. The source compared is the PO entry's id, the text the translator worked from.
        if (const std::optional<std::string> broken = PlaceholderRefusal(ForMap(entry.id), text)) {
            tell(name + " : refusée : " + *broken);
            ++refused;
            continue;
        }
        const std::vector<std::string> errors = MarkupErrors(text, kind);
        // A translation may have as many errors as its source but no more: with two in the source,
        // two pass and three are refused. Being more than a count that is at least zero, the list
        // is not empty when front() is read.
        if (errors.size() > MarkupErrors(ForMap(entry.id), kind).size()) {
            tell(name + " : refusée : ses codes cassent : " + errors.front());
            ++refused;
            continue;
        }
        // A text that is already in the table is neither edited nor counted, so importing the same
        // file again can leave the map's file untouched.
        if (table.CurrentText(*index) == text) {
            continue;
        }
        if (const std::optional<std::string> refusal = table.Edit(*index, text)) {
            tell(name + " : refusée : " + *refusal);
            ++refused;
            continue;
        }
        tell(name + " : écrite");
        ++written;
    }
    // The list is shown only after this write, so no string is told as written when the file could
    // not be saved.
    if (table.AnyEdited()) {
        if (const auto failed = WriteMapTable(*target, table.Written())) {
            TellError(QStringLiteral("%1 : %2").arg(failed->path, failed->reason));
            return kExitCannotWrite;
        }
    }
    said += std::to_string(written) + " écrites, " + std::to_string(refused) + " refusées, " +
            std::to_string(left) + " laissées\n";
    const int result = WriteResult(said);
    // A failure to write the list comes first. Otherwise one refusal is enough for the
    // problems-found status, while entries left aside do not change it.
    return result != kExitSuccess ? result : refused > 0 ? kExitProblemsFound : kExitSuccess;
}

// Takes either two tables or one map with --langue, reads both sides, then hands them to
// TranslationCheck. The problems go out as JSON or as lines, and both ways give an exit status
// made from the level and --strict.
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
    // One argument is enough only with --langue, which then names the other side. With two, the
    // option is not required and applies to the second.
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
    // With one argument this reads the language's table, which is the translation in spite of the
    // variable's name; the map's own table is read next as the real source. With two it is the
    // first argument's own table.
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
    // In each case `status` was set by the read that failed. With one argument `translation` is a
    // copy of `source`, already checked, so only `own` can be absent.
    if (!translation || (given.size() == 1 && !own)) {
        return status;
    }
    const StringTable from((given.size() == 1 ? *own : *source).bytes);
    const StringTable to(translation->bytes);
    const TranslationCheck check(from, to, *unfielded);
    // The problems are placed in the translation, so its path is the one shown.
    const std::string name = translation->path.toStdString();
    if (parser.isSet(json)) {
        const int written = WriteResult(JsonProblems(name, check.Problems(), *level));
        // Output that could not be written outranks the problems found, so a caller does not take
        // cut-off JSON for a full answer.
        return written != kExitSuccess
                   ? written
                   : ProblemsStatus(check.Problems(), *level, parser.isSet(strict));
    }
    return WriteTableProblems(name, check.Problems(), *level, parser.isSet(strict));
}

} // namespace tintomat
