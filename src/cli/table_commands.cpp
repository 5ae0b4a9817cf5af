/*
 * Lists, prints, checks and edits the strings of a map's table. The check and the listings follow
 * one path: ReadTable yields the bytes, a StringTable splits them into strings, ReadMapData adds
 * what the map's own files say, and a TableCheck joins them, index by index with the table.
 * Problems then leave as lines or as JSON, and the exit status is worked out beside them. Printing
 * or replacing one string stops before the check. A replacement must take its hold on the map
 * before ReadTable and keep it until SaveTable returns.
 */
#include "table_commands.h"

#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "inline_strings.h"
#include "mapuses/data_fields.h"
#include "mapuses/hotkey_uses.h"
#include "mapuses/inline_name.h"
#include "mapuses/use_json.h"
#include "placeholders/level_checks.h"
#include "platform/maps/map_data.h"
#include "platform/maps/map_table.h"
#include "stringtable/string_json.h"
#include "stringtable/table_check.h"
#include "table_save.h"
#include "terminal_text.h"
#include "translation_commands.h"

#include "json/json_text.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace tintomat {

// `status` is written on failure alone, so the caller sets it to success beforehand and can return
// it as it stands when nothing comes back. Both failures, a file that does not read and bytes that
// are refused as a table, give the same kExitCannotRead.
std::optional<MapTable> ReadTable(const QString& map, const QString& language, int& status)
{
    Given<MapTable, FileError> table = ReadMapTable(map, language);
    if (!table) {
        TellError(QStringLiteral("%1 : %2").arg(table.refusal().path, table.refusal().reason));
        status = kExitCannotRead;
        return std::nullopt;
    }
    // The bytes are judged here, before a caller builds a StringTable from them, so the code after
    // ReadTable has no refused table to handle.
    if (const std::optional<Refusal> refusal = TableRefusal(table->bytes)) {
        TellError(QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(table->path),
                                                QString::fromStdString(refusal->reason)));
        status = kExitCannotRead;
        return std::nullopt;
    }
    // `table` is a Given rather than an optional, so its value is moved out to make the returned
    // optional without copying the table's bytes.
    return std::move(*table);
}

namespace {

// "[chaîne 4063, A0B3 Researchubertip]" behind a problem of one string.
std::string StringTag(const TableProblem& problem)
{
    // A problem of the table as a whole has no number, and its line then ends with the message
    // alone.
    if (!problem.number) {
        return {};
    }
    std::string tag = " [chaîne " + std::to_string(*problem.number);
    if (problem.field) {
        tag += ", " + problem.field->object + " " + problem.field->field;
        // Level 0 stands for a field without levels and is left out. Number 4063 with A0B3,
        // Researchubertip and level 2 gives " [chaîne 4063, A0B3 Researchubertip, niveau 2]"; with
        // level 0 the tag ends after the field.
        if (problem.field->level > 0) {
            tag += ", niveau " + std::to_string(problem.field->level);
        }
    }
    return tag + "]";
}

std::string KindName(TextKind kind)
{
    return std::string(TextKindName(kind));
}

// The table's strings, a line each, tab-separated behind a header line: where its field was
// read (the table's comment, or the map's object data, script or info) and at which level.
std::string Listing(const StringTable& table, const TableCheck& check, bool onlyProblems)
{
    std::string out = "numero\tou\tobjet\tchamp\tniveau\tgenre\toctets\terreurs\t"
                      "avertissements\ttexte\n";
    // The check's strings run parallel to the table's, so one index serves both. Strings are taken
    // by position and not by number, which lets a number that occurs twice have its two rows.
    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
        const CheckedString& checked = check.Strings()[i];
        // Slot 0 counts errors and slot 1 warnings. With `onlyProblems` a string is dropped when
        // both are zero, so one warning is enough to keep it.
        const std::size_t errors = checked.problems[0];
        const std::size_t warnings = checked.problems[1];
        if (onlyProblems && errors == 0 && warnings == 0) {
            continue;
        }
        const std::optional<StringField>& field = checked.field;
        // A string without a field still fills its row: the source falls back to Table, and
        // object, field and level stay empty between their tabs. The ten columns of the header
        // therefore line up on such rows too.
        std::string line =
            std::to_string(table.Strings()[i].number) + '\t' +
            std::string(FieldSourceName(field ? field->source : FieldSource::Table)) + '\t' +
            (field ? field->object : "") + '\t' + (field ? field->field : "") + '\t' +
            (field && field->level > 0 ? std::to_string(field->level) : "") + '\t' +
            KindName(checked.kind) + '\t' + std::to_string(checked.bytes) + '\t' +
            std::to_string(errors) + '\t' + std::to_string(warnings) + '\t';
        // A tab in the visible text would make another column.
        std::string visible = VisibleStart(table.CurrentText(i));
        std::replace(visible.begin(), visible.end(), '\t', ' ');
        line += visible;
        // AppendVisible lets tabs through, so the separators survive, but it turns a line feed
        // into a visible symbol. The row's own line end is for that reason added to `out`
        // afterwards, not to `line`.
        AppendVisible(out, line);
        out += '\n';
    }
    return out;
}

// `uses` is null when the map gave no data, and the strings then get an empty list of uses. The
// closing "\n]\n" is relied on by RunStringsCommand, which cuts exactly those three characters to
// append more objects; change both together.
std::string JsonListing(const StringTable& table, const TableCheck& check, bool onlyProblems,
                        const MapStringUses* uses, const std::string& name,
                        const std::string& language)
{
    // Each string's problems, by its number: the game takes the first string of a number.
    std::multimap<std::uint64_t, const TableProblem*> byNumber;
    // The map keeps pointers into the check's own problems, so `check` has to outlive it, which it
    // does as a parameter. A problem without a number belongs to no string and does not appear in
    // this list.
    for (const TableProblem& problem : check.Problems()) {
        if (problem.number) {
            byNumber.emplace(*problem.number, &problem);
        }
    }
    std::string out = "[";
    bool first = true;
    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
        const CheckedString& checked = check.Strings()[i];
        if (onlyProblems && checked.problems[0] == 0 && checked.problems[1] == 0) {
            continue;
        }
        // The comma goes before an object rather than after it, because a later string may be
        // skipped by `onlyProblems`. When no string is kept, the result is "[\n]\n", still a valid
        // empty array.
        out += first ? "\n" : ",\n";
        first = false;
        out += '{';
        AppendStringSummaryJson(out, table.Strings()[i], checked);
        out += ",\"utilisations\":";
        AppendUsesJson(out, uses ? uses->UsesOf(table.Strings()[i].number)
                                 : std::vector<const StringUse*>());
        out += ",\"texte\":";
        AppendJsonString(out, table.Text(i));
        out += ",\"problemes\":[";
        // Problems are filed by number, so two strings of one number would both find them. A
        // string marked `repeated` gets an empty range instead, and the problems are not printed a
        // second time under it.
        const auto [begin, end] = table.Strings()[i].repeated
                                      ? std::make_pair(byNumber.end(), byNumber.end())
                                      : byNumber.equal_range(table.Strings()[i].number);
        for (auto at = begin; at != end; ++at) {
            out += at == begin ? "" : ",";
            AppendProblemJson(out, name, *at->second, language);
        }
        out += "]}";
    }
    return out + "\n]\n";
}

// Everything the map's data says of its strings, for the lines and the JSON alike: its uses,
// its hotkeys level by level, and what the game fills in from its objects.
std::vector<UseProblem> DataProblems(const StringTable& table, const MapFolderData& data)
{
    // The numbers are passed in the table's order with repeats left in, since the uses are checked
    // against what the table holds.
    std::vector<std::uint64_t> numbers;
    for (const TableString& string : table.Strings()) {
        numbers.push_back(string.number);
    }
    std::vector<UseProblem> problems = data.uses.Problems(numbers);
    // The hotkey check works from numbers and asks this lambda for the text. A number the table
    // lacks answers nullopt, which keeps a missing string distinct from one whose text is empty.
    // The text is the current one, as in the listing.
    for (UseProblem& problem :
         HotkeyProblems(data.uses, data.objects, [&table](std::size_t number) {
             const auto index = table.IndexOf(number);
             return index ? std::optional(table.CurrentText(*index)) : std::nullopt;
         })) {
        problems.push_back(std::move(problem));
    }
    // The results are appended in a fixed order: uses, then hotkeys, then placeholders. The lines
    // and the JSON both take that order from here.
    for (UseProblem& problem :
         MapPlaceholderProblems(data.uses, &table, ObjectValues(data.objects))) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

// The data's files that do not read, told; the status made "cannot read" by them.
int TellDataRefusals(const MapFolderData& data, int status)
{
    // One unreadable file is enough to replace the status, even when it already said problems were
    // found. Without refusals the status comes back unchanged.
    for (const std::string& refusal : data.refusals) {
        TellError(QString::fromStdString(refusal));
        status = kExitCannotRead;
    }
    return status;
}

// The string of the table a problem of the data is placed at: its own line there, where it is
// of a string rather than of a use, which its message places.
std::optional<std::size_t> PlacedAt(const StringTable& table, const UseProblem& problem)
{
    // Three cases give nothing: a problem tied to a use, one without a number, and one whose
    // number the table does not hold. Callers must then choose a place themselves.
    return !problem.use && problem.number ? table.IndexOf(*problem.number) : std::nullopt;
}

// What the map's data says of its strings, gathered as JSON as WriteDataProblems writes it: a
// string of the table at its line there, a use at the table's first.
int AddDataProblemsJson(ProblemsJson& json, const std::string& name, const StringTable& table,
                        const MapFolderData& data, const TableCheckRequest& request, int status)
{
    status = TellDataRefusals(data, status);
    // The refusals are told before this return, so a map whose files all failed to read still
    // reports why.
    if (!data.any) {
        return status;
    }
    std::vector<TableProblem> problems;
    for (const UseProblem& problem : DataProblems(table, data)) {
        const std::optional<std::size_t> index = PlacedAt(table, problem);
        problems.push_back(
            {problem.level, index ? table.Strings()[*index].line : 1, 1, problem.message,
             problem.number ? std::optional<std::uint64_t>(*problem.number) : std::nullopt,
             std::nullopt});
    }
    json.Add(name, problems, request.least, request.language.toStdString());
    const int found = ProblemsStatus(problems, request.least, request.strict);
    // Problems found here change only a success. A status of "cannot read", or of problems already
    // found in the table, is kept.
    return status == kExitSuccess ? found : status;
}

} // namespace

int CheckMapTable(const TableCheckRequest& request)
{
    int status = kExitSuccess;
    // ReadTable has already told the failure, so the status is returned without another message.
    std::optional<MapTable> read = ReadTable(request.map, request.language, status);
    if (!read) {
        return status;
    }
    // The table holds the bytes; read keeps the path.
    const StringTable table(std::move(read->bytes));
    // A map folder's or archive's own data says where its strings are shown; the comments are the
    // guess without it.
    const std::unique_ptr<MapFolderData> data = ReadMapData(request.map);
    const DataFields fields = data ? DataFieldsOf(data->uses) : DataFields();
    // The check receives a pointer to `fields`, which is why that local is declared before it and
    // lives as long. Null is passed when the map gave no usable data, and the editor's comments
    // then serve instead.
    const TableCheck check(table, request.unfielded, data && data->any ? &fields : nullptr);
    if (request.json != nullptr) {
        const std::string name = read->path.toStdString();
        request.json->Add(name, check.Problems(), request.least, request.language.toStdString());
        // The JSON path takes its status from ProblemsStatus, as the written lines do, so the
        // output format does not change the exit status for the table's problems.
        const int found = ProblemsStatus(check.Problems(), request.least, request.strict);
        return data ? AddDataProblemsJson(*request.json, name, table, *data, request, found)
                    : found;
    }
    const int checked = WriteTableProblems(read->path.toStdString(), check.Problems(),
                                           request.least, request.strict);
    // After a failed write to the output, more lines would have nowhere to go, so the data's
    // problems are not attempted. They are also skipped when the path has no map data beside it.
    if (!data || checked == kExitCannotWrite) {
        return checked;
    }
    return WriteDataProblems(read->path.toStdString(), table, *data, request.least, request.strict,
                             checked);
}

int WriteDataProblems(const std::string& tableName, const StringTable& table,
                      const MapFolderData& data, ProblemLevel least, bool strict, int status)
{
    status = TellDataRefusals(data, status);
    if (!data.any) {
        return status;
    }
    bool error = false;
    bool listed = false;
    std::string line;
    for (const UseProblem& problem : DataProblems(table, data)) {
        // Graver levels compare smaller. With `least` at Warning, errors and warnings pass and
        // anything greater is skipped, and a skipped problem counts neither for the status nor for
        // `strict`.
        if (problem.level > least) {
            continue;
        }
        listed = true;
        error = error || problem.level == ProblemLevel::Error;
        line.clear();
        const std::optional<std::size_t> index = PlacedAt(table, problem);
        // A placed problem reads "war3map.wts:12:1: …", while one that has no place in the table
        // carries the bare name. Its message then has to say where it is.
        std::string place = tableName;
        if (index) {
            place += ":" + std::to_string(table.Strings()[*index].line) + ":1";
        }
        // Messages can carry text from the map, so the whole line goes through AppendVisible. The
        // line end is added after it, since a line feed inside would come out as the symbol
        // U+240A.
        AppendVisible(line, place + ": " + std::string(LevelWord(problem.level)) + ": " +
                                problem.message);
        line += '\n';
        if (!WriteOut(line)) {
            return WriteResult({});
        }
    }
    // Only a success is turned into "problems found", so a data file that could not be read keeps
    // its graver status. With `strict`, a single listed warning is enough.
    if (status == kExitSuccess && (error || (strict && listed))) {
        return kExitProblemsFound;
    }
    return status;
}

// Given one warning and `least` at Warning, the result is success, or problems found with
// `strict`. An empty list is a success either way.
int ProblemsStatus(const std::vector<TableProblem>& problems, ProblemLevel least, bool strict)
{
    bool error = false;
    bool listed = false;
    for (const TableProblem& problem : problems) {
        listed = listed || problem.level <= least;
        // Errors are counted without looking at `least`, unlike the `strict` test, which considers
        // only what is listed.
        error = error || problem.level == ProblemLevel::Error;
    }
    return error || (strict && listed) ? kExitProblemsFound : kExitSuccess;
}

int WriteTableProblems(const std::string& name, const std::vector<TableProblem>& problems,
                       ProblemLevel least, bool strict)
{
    std::string line;
    for (const TableProblem& problem : problems) {
        // The same comparison as in WriteDataProblems, so both parts of a check's output stop at
        // one level.
        if (problem.level > least) {
            continue;
        }
        line.clear();
        AppendVisible(line, name + ":" + std::to_string(problem.line) + ":" +
                                std::to_string(problem.column) + ": " +
                                std::string(LevelWord(problem.level)) + ": " + problem.message +
                                StringTag(problem));
        line += '\n';
        if (!WriteOut(line)) {
            return WriteResult({}); // tells the failure
        }
    }
    // The status is computed from the full list rather than from the lines written, which keeps it
    // equal to what the JSON path returns.
    return ProblemsStatus(problems, least, strict);
}

std::string JsonProblems(const std::string& name, const std::vector<TableProblem>& problems,
                         ProblemLevel least, const std::string& language)
{
    // A document for a single table; CheckMapTable instead adds to a ProblemsJson that its caller
    // owns and finishes.
    ProblemsJson json;
    json.Add(name, problems, least, language);
    return json.Finished();
}

namespace {

// The text `--remplacer` puts in: the file after the map, or standard input; the line end that
// closes a file is no part of the string. Nothing, and the failure told to `options`, when it
// cannot be read.
std::optional<std::string> ReadReplacement(CommandOptions& options, const QStringList& given)
{
    CommandFailure failure{kExitSuccess, {}};
    // Leaving the file out and giving "-" come to the same thing: the name passed on is "-" in
    // both cases.
    std::optional<std::string> fresh =
        ReadInput(given.size() > 1 ? given[1] : QStringLiteral("-"), true, failure);
    if (!fresh) {
        options.Fail(failure);
        return std::nullopt;
    }
    if (fresh->ends_with("\r\n")) {
        fresh->resize(fresh->size() - 2);
    }
    return fresh;
}

} // namespace

// The order of the steps matters: usage errors come first, then the actions that have their own
// functions, then inline strings, and only then the hold, the table and the listing. Nothing in
// the map is touched until the arguments have been accepted.
int RunStringsCommand(const CommandArguments& command)
{
    CommandOptions options(
        command.name,
        QStringLiteral("Liste les chaînes d'une carte (son war3map.wts, ou le dossier de la "
                       "carte, ou son archive .w3x ou .w3m) : numéro, où son champ est lu (table : "
                       "le commentaire de l'éditeur ; objet, script, info : les données de la "
                       "carte), objet, champ, niveau, genre de texte, octets, erreurs, "
                       "avertissements et le début du texte visible, séparés par des "
                       "tabulations ; écrit le texte d'une chaîne, ou le remplace."),
        command.raw);
    const QCommandLineOption language(QStringLiteral("langue"),
                                      QStringLiteral("La table d'une autre langue du dossier de "
                                                     "la carte (_Locales/LANGUE.w3mod), par "
                                                     "exemple frFR."),
                                      QStringLiteral("langue"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral("La liste en JSON, les textes entiers, et pour chaque "
                       "chaîne ses utilisations : chaque endroit "
                       "des données de la carte qui y renvoie "
                       "(ou, fichier, objet, champ, niveau ; ou "
                       "ligne, colonne, appel du script)."));
    const QCommandLineOption onlyProblems(
        QStringLiteral("problemes"),
        QStringLiteral("Seulement les chaînes qui ont une erreur ou un avertissement."));
    const QCommandLineOption kind(
        QStringLiteral("champ"),
        QStringLiteral("Le genre des chaînes sans champ (déclencheurs, quêtes, textes de la "
                       "carte) : fragment par défaut, ou infobulle, nom, quete, message, touche."),
        QStringLiteral("champ"), QStringLiteral("fragment"));
    const QCommandLineOption text(QStringLiteral("texte"),
                                  QStringLiteral("Écrit le texte de la chaîne N, tel que la carte "
                                                 "le garde ; ou d'une chaîne en ligne par son "
                                                 "nom (war3map.w3a:A000:Tip:2)."),
                                  QStringLiteral("N"));
    const QCommandLineOption replace(
        QStringLiteral("remplacer"),
        QStringLiteral("Remplace le texte de la chaîne N par celui du fichier donné après la "
                       "carte (ou de l'entrée standard, sans sa dernière fin de ligne), puis "
                       "réécrit la table : seul ce texte change, octet pour octet. Avec le nom "
                       "d'une chaîne en ligne d'un fichier d'objets (war3map.w3a:A000:Tip:2 : "
                       "fichier, objet, champ, niveau), la remplace dans ce fichier ; moins de "
                       "1 024 octets."),
        QStringLiteral("N"));
    const QCommandLineOption exportPo(
        QStringLiteral("exporter-po"),
        QStringLiteral("Écrit les chaînes de la carte dans un fichier PO pour les traducteurs : "
                       "le texte de la carte en msgid, celui de la langue --langue (s'il y en a) "
                       "en msgstr, le commentaire de l'éditeur pour le traducteur ; une "
                       "traduction dont la source a changé depuis le fichier PO d'avant est "
                       "marquée à revoir (fuzzy)."),
        QStringLiteral("fichier.po"));
    const QCommandLineOption importPo(
        QStringLiteral("importer-po"),
        QStringLiteral("Écrit les traductions d'un fichier PO dans la table de la langue "
                       "--langue (ou de la carte, avec --source) : celles qui cassent ce que le "
                       "jeu remplace ou ses codes sont refusées ; chaque chaîne dite. Une langue "
                       "que le dossier n'a pas encore a sa table créée d'après la source."),
        QStringLiteral("fichier.po"));
    const QCommandLineOption intoSource(
        QStringLiteral("source"),
        QStringLiteral("Avec --importer-po sans --langue : écrit les traductions dans la table "
                       "de la carte elle-même, sa source ; sans --source, l'import la refuse."));
    const QCommandLineOption synchronize(
        QStringLiteral("synchroniser"),
        QStringLiteral("Met la table de la langue --langue en phase avec celle de la carte : "
                       "les chaînes qui lui manquent ajoutées (le texte de la source, à "
                       "traduire, ou la traduction d'une chaîne qui ne diffère que par ses "
                       "nombres, ses codes ou ses niveaux), les commentaires de l'éditeur "
                       "repris, celles que la source n'a plus dites et gardées ; le reste octet "
                       "pour octet. Une langue que le dossier n'a pas encore a sa table créée "
                       "d'après la source."));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({language, json, onlyProblems, kind, text, replace, exportPo, importPo,
                       intoSource, synchronize});
    parser.addPositionalArgument(QStringLiteral("carte"),
                                 QStringLiteral("Le war3map.wts, ou le dossier de la carte."));
    parser.addPositionalArgument(QStringLiteral("fichier"),
                                 QStringLiteral("Avec --remplacer, le nouveau texte ; sans "
                                                "fichier, ou avec « - », l'entrée standard."),
                                 QStringLiteral("[fichier]"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const QStringList given = parser.positionalArguments();
    // A second positional argument is the replacement's file, so it is accepted only with
    // --remplacer. Otherwise two arguments are taken for two maps and refused.
    const qsizetype most = parser.isSet(replace) ? 2 : 1;
    if (given.isEmpty() || given.size() > most) {
        options.Fail(kExitUsage, given.isEmpty() ? QStringLiteral("la carte est nécessaire")
                                                 : QStringLiteral("une seule carte à la fois"));
        return options.Failed();
    }
    // This pair would also fail the count below; testing it first gives a message that names just
    // the two options.
    if (parser.isSet(text) && parser.isSet(replace)) {
        options.Fail(kExitUsage, QStringLiteral("--texte et --remplacer ne vont pas ensemble"));
        return options.Failed();
    }
    // The kind has a default of "fragment", so a missing option still yields one. It is read
    // before the branches because the export, the import and the listings use it.
    const std::optional<TextKind> unfielded = options.Kind(kind);
    if (!unfielded) {
        return options.Failed();
    }
    // Counts the five actions that exclude each other. --texte with --exporter-po makes 2 and is
    // refused, while --json, --problemes, --langue, --champ and --source only adjust an action and
    // are not counted.
    const int asked = (parser.isSet(text) ? 1 : 0) + (parser.isSet(replace) ? 1 : 0) +
                      (parser.isSet(exportPo) ? 1 : 0) + (parser.isSet(importPo) ? 1 : 0) +
                      (parser.isSet(synchronize) ? 1 : 0);
    if (asked > 1) {
        options.Fail(kExitUsage, QStringLiteral("--texte, --remplacer, --exporter-po, "
                                                "--importer-po et --synchroniser vont chacun "
                                                "seul"));
        return options.Failed();
    }
    if (parser.isSet(synchronize)) {
        return SynchronizeLanguage(given.first(), parser.value(language));
    }
    if (parser.isSet(exportPo)) {
        return ExportPo(given.first(), parser.value(language), parser.value(exportPo), *unfielded);
    }
    if (parser.isSet(importPo)) {
        return ImportPo({given.first(), parser.value(language), parser.value(importPo), *unfielded,
                         parser.isSet(intoSource)});
    }
    // A string the map's files hold themselves goes by its name, which a number never is.
    const QString named = parser.isSet(text) ? parser.value(text) : parser.value(replace);
    // An inline string lies outside the table, so both of its branches return before the table is
    // held or read.
    if ((parser.isSet(text) || parser.isSet(replace)) && NamesAnInlineString(named.toStdString())) {
        if (parser.isSet(text)) {
            return WriteInlineText(given.first(), named);
        }
        std::optional<std::string> fresh = ReadReplacement(options, given);
        if (!fresh) {
            return options.Failed();
        }
        return ReplaceInlineString(given.first(), named, std::move(*fresh));
    }
    // A save holds the map from reading it to writing it: another run's save waits, or is
    // refused, rather than lose this one's edit or have its own lost.
    std::optional<FileLock> lock;
    // Only a replacement takes the hold; printing and listing write nothing to the map. `lock` is
    // declared outside this block so that it lasts until the function returns, past the save.
    if (parser.isSet(replace)) {
        lock = HoldTableForSave(given.first(), parser.value(language));
        if (!lock) {
            return kExitCannotWrite;
        }
    }
    int status = kExitSuccess;
    // This read has to come after the hold. Bytes read earlier could be outdated by another run's
    // save, and writing them back would undo it.
    const std::optional<MapTable> read = ReadTable(given.first(), parser.value(language), status);
    if (!read) {
        return status;
    }
    // `read` is kept whole here, not emptied as in CheckMapTable, because SaveTable needs it
    // again.
    StringTable table(read->bytes);
    const QString numberOption = parser.isSet(text) ? parser.value(text) : parser.value(replace);
    std::optional<std::size_t> index;
    if (parser.isSet(text) || parser.isSet(replace)) {
        // " 12 " is trimmed to "12" before it is read. Something that is no number and a number
        // absent from the table end in the same usage error.
        const std::optional<std::uint64_t> number =
            ReadStringNumber(numberOption.trimmed().toStdString());
        index = number ? table.IndexOf(*number) : std::nullopt;
        if (!index) {
            options.Fail(kExitUsage,
                         QStringLiteral("la table n'a pas de chaîne « %1 »").arg(numberOption));
            return options.Failed();
        }
    }
    // The text goes out as the table holds it, without AppendVisible, so it can be saved to a file
    // and given back to --remplacer.
    if (parser.isSet(text)) {
        return WriteResult(table.Text(*index));
    }
    if (parser.isSet(replace)) {
        // The new text is read only once the string is known to exist, so a wrong number is
        // refused without waiting on standard input.
        std::optional<std::string> fresh = ReadReplacement(options, given);
        if (!fresh) {
            return options.Failed();
        }
        // A refused edit ends the command with a usage status before anything is written, so the
        // file on disk keeps its old table.
        if (const std::optional<Refusal> refusal = table.Edit(*index, std::move(*fresh))) {
            options.Fail(kExitUsage, QString::fromStdString(refusal->reason));
            return options.Failed();
        }
        if (!table.AnyEdited()) {
            return kExitSuccess; // the same text: the file stays as it is
        }
        // `lock` is set whenever this branch is reached, since the same option took it above, and
        // a failed hold has already returned.
        return SaveTable(*read, table.Written(), *lock);
    }
    // In a map folder or archive, each string's object, field and kind as its data says them.
    const std::unique_ptr<MapFolderData> data = ReadMapData(given.first());
    const DataFields fields = data ? DataFieldsOf(data->uses) : DataFields();
    // In a listing the unreadable files are told but leave the exit status alone, unlike in the
    // check. The strings that could be read are still worth listing.
    for (const std::string& refusal : data ? data->refusals : std::vector<std::string>()) {
        TellError(QString::fromStdString(refusal));
    }
    const TableCheck check(table, *unfielded, data && data->any ? &fields : nullptr);
    const bool withData = data && data->any;
    if (parser.isSet(json)) {
        std::string listed =
            JsonListing(table, check, parser.isSet(onlyProblems), withData ? &data->uses : nullptr,
                        read->path.toStdString(), parser.value(language).toStdString());
        if (withData) {
            // The strings the map's files hold themselves follow the table's.
            listed.resize(listed.size() - 3); // "\n]\n"
            // An empty listing "[\n]\n" has 4 characters, and cutting 3 leaves just "[". A size of
            // 1 therefore means no object precedes, and the first inline string must go without a
            // comma.
            bool first = listed.size() == 1;
            AppendInlineJson(listed, *data, parser.isSet(onlyProblems), first);
            listed += "\n]\n";
        }
        return WriteResult(listed);
    }
    // Rows of inline strings come after the table's, filtered by the same option, and the whole is
    // handed over in one write.
    return WriteResult(Listing(table, check, parser.isSet(onlyProblems)) +
                       (withData ? InlineListing(*data, parser.isSet(onlyProblems)) : ""));
}

} // namespace tintomat
