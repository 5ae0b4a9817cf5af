/*
 * Carries a map's strings out to PO files and back, brings a language's table in step with the
 * source's, and compares translations with their source. The two commands that write tables,
 * import and synchronizing, share one path: ReadForSave settles whether the language is new, takes
 * the hold and reads both tables, then SaveLanguage writes the result. Export reads the tables but
 * writes only the PO file, and the two checks change no table. What the writing commands have to
 * say is gathered in one string and written after their file is saved, so a failed save reports
 * its error and no list of things done.
 */
#include "translation_commands.h"

#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "gamerules/game_locales.h"
#include "mapuses/data_fields.h"
#include "platform/maps/map_data.h"
#include "platform/maps/map_locales.h"
#include "platform/po/po_file.h"
#include "stringtable/locale_sync.h"
#include "stringtable/po_export.h"
#include "stringtable/po_import.h"
#include "stringtable/translation_check.h"
#include "table_commands.h"
#include "table_save.h"
#include "terminal_text.h"
#include "wording/french_count.h"
#include "wording/sentences.h"

#include <QDir>
#include <QFileInfo>

namespace tintomat {

namespace {

// "frFR", as a map's folder names a language, as translators' tools write it: "fr_FR".
std::string PoLanguage(const QString& language)
{
    // Only four-character codes are split: "deDE" gives "de_DE". Anything else passes unchanged,
    // so an export without a language keeps an empty one.
    const std::string given = language.toStdString();
    if (given.size() == 4) {
        return given.substr(0, 2) + "_" + given.substr(2);
    }
    return given;
}

// Lines carry paths, language codes and text from the files, so each goes through AppendVisible
// first. The line's end is added after it, or it would itself be shown as a mark.
void AppendLine(std::string& said, const std::string& line)
{
    AppendVisible(said, line);
    said += '\n';
}

// Whether `language` is one the map folder has no table for yet: a new language, its table
// made from the source's. Nothing, told, for a code the game does not know.
std::optional<bool> IsNewLanguage(const QString& map, const QString& language)
{
    // An empty language means the map's own table, and a path that is no folder (a bare table, an
    // archive) cannot be given a new language here. Both answer false, which leaves it to the read
    // that follows to succeed or to tell what failed.
    if (language.isEmpty() || !QFileInfo(map).isDir() ||
        QFileInfo::exists(LocaleTablePath(map, language))) {
        return false;
    }
    // Checked only once the table is known to be absent: a folder that already has a table under
    // an unlisted code can still be worked on.
    if (!GameLocaleOf(language.toStdString())) {
        QStringList codes;
        for (const GameLocale& locale : GameLocales()) {
            // The size is passed along because the code is a view, which need not end in a null
            // character.
            codes.push_back(
                QString::fromUtf8(locale.code.data(), static_cast<qsizetype>(locale.code.size())));
        }
        // The three values go in with one call to arg, which fills all the places in a single
        // pass. Chained calls would search the values already put in, and a folder named with "%2"
        // in it would be filled again.
        TellError(
            QStringLiteral("%1 : ce dossier de carte n'a pas de table pour la langue « %2 », "
                           "et le jeu n'a pas de langue de ce nom : %3")
                .arg(QDir::toNativeSeparators(map), language, codes.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return true;
}

// A new language's table and its folder made, as every save is written; the exit status.
int WriteNewLanguage(const MapTable& table, std::string_view bytes)
{
    // mkpath also succeeds when the folder is already there, so a language folder without its
    // table is completed the same way.
    if (!QDir().mkpath(QFileInfo(table.path).path())) {
        TellError(QStringLiteral("%1 : le dossier de la langue ne peut pas être créé")
                      .arg(QDir::toNativeSeparators(QFileInfo(table.path).path())));
        return kExitCannotWrite;
    }
    if (const auto failed = WriteMapTable(table, bytes)) {
        TellError(QStringLiteral("%1 : %2").arg(failed->path, failed->reason));
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

// Said by both commands that can make a table, only after the save has gone through.
std::string NewLanguageLine(const MapTable& table)
{
    return QDir::toNativeSeparators(table.path).toStdString() +
           " : table de la langue créée d'après la source";
}

// What a command that writes a language's table reads: the source's table and the language's,
// held for the save as --remplacer holds it, from before they are read. A language of the game
// the folder lacks begins as its source's table, every entry, comment and order, each string
// still to translate; it is not there to hold yet, and its save takes the hold as it writes.
// Without a language, the source's own table is the one written.
struct LanguageTables
{
    // Chooses the way of saving: true when the table is to be made, false when one that was read
    // is replaced.
    bool fresh = false;
    // Empty when `fresh`, set otherwise. The hold lasts as long as this struct, so a caller keeps
    // the struct alive until its save is done.
    std::optional<FileLock> lock;
    std::optional<MapTable> source;
    // Set, like `source`, in every value that ReadForSave returns, so callers read both without
    // testing them.
    std::optional<MapTable> language;
};

// Returns nothing on failure, with `status` set to what the command must exit with. `status` is
// left for the failing step to set, so callers start it at success.
std::optional<LanguageTables> ReadForSave(const QString& map, const QString& language, int& status)
{
    const std::optional<bool> isNew = IsNewLanguage(map, language);
    // Tests whether there is an answer at all, not whether the answer is yes: an unknown code
    // gives no answer, an existing table gives false.
    if (!isNew) {
        status = kExitUsage;
        return std::nullopt;
    }
    LanguageTables read;
    read.fresh = *isNew;
    if (!read.fresh) {
        // The hold comes before both reads. Taken after them, it would let another program save in
        // between, and this command's save would then undo that change.
        read.lock = HoldTableForSave(map, language);
        if (!read.lock) {
            status = kExitCannotWrite;
            return std::nullopt;
        }
    }
    read.source = ReadTable(map, {}, status);
    if (!read.source) {
        return std::nullopt;
    }
    // Three cases: a new language starts from a copy of the source's bytes under its own path; no
    // language takes the source's table itself, already read; otherwise the language's table is
    // read from disk. In the first two, `source` and `language` hold the same bytes.
    read.language = read.fresh ? std::optional<MapTable>(MapTable{LocaleTablePath(map, language),
                                                                  false, read.source->bytes})
                    : language.isEmpty() ? read.source
                                         : ReadTable(map, language, status);
    if (!read.language) {
        return std::nullopt;
    }
    return read;
}

// The language's table replaced by `bytes`, or made with its folder when new; the exit status.
int SaveLanguage(const LanguageTables& read, std::string_view bytes)
{
    // The lock can be dereferenced here because ReadForSave does not return a table that is not
    // new without holding it.
    return read.fresh ? WriteNewLanguage(*read.language, bytes)
                      : SaveTable(*read.language, bytes, *read.lock);
}

// Where the map's own data says its strings are used and shown, for the PO file's entries;
// nothing for a bare table.
std::optional<PoMapData> PoMapDataOfMap(const QString& map)
{
    // Both tests are needed: there may be no data object, or one whose `any` is false. Either way
    // the callers pass a null pointer on.
    const std::unique_ptr<MapFolderData> data = ReadMapData(map);
    return data && data->any ? std::optional(PoMapDataOf(data->uses)) : std::nullopt;
}

} // namespace

// Works in the order that protects the file at `po`: the tables and the earlier PO file are read,
// the earlier entries are checked, and only then is the file written. Any failure before that
// returns with the old file as it was.
int ExportPo(const QString& map, const QString& language, const QString& po, TextKind unfielded)
{
    int status = kExitSuccess;
    const std::optional<MapTable> sourceFile = ReadTable(map, {}, status);
    if (!sourceFile) {
        return status;
    }
    // A new language is not created by an export: its code is checked, and it then goes on without
    // a translation table.
    const std::optional<bool> isNew = IsNewLanguage(map, language);
    if (!isNew) {
        return kExitUsage;
    }
    const bool fresh = *isNew;
    std::optional<MapTable> translationFile;
    // Stays empty both for no language and for a new one; ExportEntries then gets a null
    // translation.
    if (!language.isEmpty() && !fresh) {
        translationFile = ReadTable(map, language, status);
        if (!translationFile) {
            return status;
        }
    }
    const StringTable source(sourceFile->bytes);
    const std::optional<StringTable> translation =
        translationFile ? std::optional<StringTable>(translationFile->bytes) : std::nullopt;
    // The file exported before: everything of the translators' in it is kept. A pipe or a
    // device is written into as it stands: nothing there to keep.
    PoReading previous;
    if (QFileInfo(po).isFile()) {
        FileError error;
        std::optional<PoReading> read = ReadPoFile(po, error);
        if (!read) {
            TellError(QStringLiteral("%1 : %2").arg(error.path, error.reason));
            return kExitCannotRead;
        }
        previous = std::move(*read);
    }
    // An entry that could not be read would be lost by writing the file anew.
    for (const PoEntry& entry : previous.entries) {
        // Checked before the entries are moved into ExportEntries below, since the message needs
        // the entry's context and `previous.entries` is not to be read after the move.
        if (!entry.unreadable.empty()) {
            // One call to arg again, and here it matters more: the context comes from the PO file
            // and may well contain "%1" or "%3" of its own.
            TellError(QStringLiteral("%1 : l'entrée « %2 » du fichier PO d'avant ne peut pas "
                                     "être gardée : %3")
                          .arg(QDir::toNativeSeparators(po), QString::fromStdString(entry.context),
                               QString::fromStdString(entry.unreadable)));
            return kExitCannotRead;
        }
    }
    const std::optional<PoMapData> fromData = PoMapDataOfMap(map);
    const PoExport made =
        ExportEntries(source, translation ? &*translation : nullptr, std::move(previous.entries),
                      unfielded, fromData ? &*fromData : nullptr);
    // The header is still whole here, as only the entries were moved out of `previous`. It goes
    // back with the language rewritten, so "frFR" is put down as "fr_FR".
    if (const auto error = WritePoFile(po, {previous.header, PoLanguage(language)}, made.entries)) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return kExitCannotWrite;
    }
    std::string said;
    if (fresh) {
        AppendLine(said, language.toStdString() +
                             " : la carte n'a pas encore de table pour cette langue : chaque "
                             "chaîne est à traduire");
    }
    for (const std::string& line : made.leftOut) {
        AppendLine(said, line);
    }
    std::string summary = po.toStdString() + " : " + CountOf(made.strings, "chaîne", "chaînes") +
                          ", " + CountOf(made.translated, "traduite", "traduites") + ", " +
                          std::to_string(made.outdated) + " à revoir";
    // Mentioned only when there are some, so the usual summary ends at the count to look at again.
    if (made.gone > 0) {
        summary += ", " +
                   CountOf(made.gone, "traduction d'une chaîne qui n'est plus gardée",
                           "traductions de chaînes qui ne sont plus gardées") +
                   " (#~)";
    }
    // The summary starts with the path as the user gave it, so it takes the same way through
    // AppendVisible as the other lines.
    AppendLine(said, summary);
    const int result = WriteResult(said);
    // A report that could not be written outweighs the rest. Otherwise strings left out give
    // kExitProblemsFound, although the PO file has been written with the others.
    return result != kExitSuccess  ? result
           : !made.leftOut.empty() ? kExitProblemsFound
                                   : kExitSuccess;
}

// Entries are applied one by one to a table in memory, which is saved once at the end. A refused
// entry does not stop the ones behind it, so an import can both change the table and return
// kExitProblemsFound.
int ImportPo(const PoImportRequest& request)
{
    const QString& map = request.map;
    const QString& language = request.language;
    FileError error;
    const std::optional<PoReading> reading = ReadPoFile(request.po, error);
    if (!reading) {
        TellError(QStringLiteral("%1 : %2").arg(error.path, error.reason));
        return kExitCannotRead;
    }
    // A PO file holds translations: written into the map's own table, it would put them in
    // place of the source they were made from, with nothing to take it back.
    if (language.isEmpty() && !request.intoSource) {
        const QStringList locales = MapLocales(map);
        const std::string_view others = AgreeingWith(static_cast<std::size_t>(locales.size()),
                                                     "une autre langue", "d'autres langues");
        TellError(
            locales.isEmpty()
                ? QStringLiteral("%1 : l'import écrirait dans la table de la carte elle-même, "
                                 "sa source : donnez la langue de la traduction (--langue) ou, "
                                 "pour écrire dans la source, --source")
                      .arg(QDir::toNativeSeparators(map))
                : QStringLiteral("%1 : cette carte a %2 (%3) : dites dans laquelle écrire avec "
                                 "--langue ; sans elle, l'import écrirait dans la source de la "
                                 "carte (pour cela, --source)")
                      .arg(QDir::toNativeSeparators(map),
                           QString::fromUtf8(others.data(), static_cast<qsizetype>(others.size())),
                           locales.join(QStringLiteral(", "))));
        return kExitUsage;
    }
    int status = kExitSuccess;
    // `read` carries the hold and lives to the end of the function, so reading, changing and
    // saving all happen under it.
    const std::optional<LanguageTables> read = ReadForSave(map, language, status);
    if (!read) {
        return status;
    }
    const StringTable source(read->source->bytes);
    StringTable table(read->language->bytes);
    const std::optional<PoMapData> fromData = PoMapDataOfMap(map);
    ImportTables tables{source, table, request.unfielded, fromData ? &*fromData : nullptr};
    std::string said;
    // Indexed by the verdict's kind, so a kind added to ImportVerdict needs room here.
    std::size_t counts[4] = {};
    for (const PoEntry& entry : reading->entries) {
        const ImportVerdict verdict = ImportEntry(entry, tables);
        ++counts[static_cast<std::size_t>(verdict.kind)];
        if (!verdict.said.empty()) {
            AppendLine(said, verdict.said);
        }
    }
    // A new language is saved even when no entry was written into it, since its table must exist
    // afterwards. An existing table without edits is not rewritten.
    if (read->fresh || table.AnyEdited()) {
        if (const int saved = SaveLanguage(*read, table.Written()); saved != kExitSuccess) {
            return saved;
        }
    }
    const auto count = [&counts](ImportVerdict::Kind kind) {
        return counts[static_cast<std::size_t>(kind)];
    };
    const std::size_t refused = count(ImportVerdict::Kind::Refused);
    if (read->fresh) {
        AppendLine(said, NewLanguageLine(*read->language));
    }
    // Appended without AppendLine, as it is made only of counts and fixed words.
    said += CountOf(count(ImportVerdict::Kind::Written), "écrite", "écrites") + ", " +
            CountOf(refused, "refusée", "refusées") + ", " +
            CountOf(count(ImportVerdict::Kind::Left), "laissée", "laissées") + "\n";
    const int result = WriteResult(said);
    // With 10 entries written and 2 refused the result is kExitProblemsFound; entries merely left
    // do not count as problems.
    return result != kExitSuccess ? result : refused > 0 ? kExitProblemsFound : kExitSuccess;
}

// Goes through all the languages even when one has problems or cannot be read. One status sums
// them up: the first that is not success is kept, unless a later table cannot be read.
int CheckMapLanguages(const TableCheckRequest& request)
{
    const QStringList languages = MapLocales(request.map);
    // Nothing to compare, so the source's table is not read either.
    if (languages.isEmpty()) {
        return kExitSuccess;
    }
    int status = kExitSuccess;
    const std::optional<MapTable> sourceFile = ReadTable(request.map, {}, status);
    if (!sourceFile) {
        return status;
    }
    const StringTable source(sourceFile->bytes);
    for (const QString& language : languages) {
        // Has its own status so that a table that cannot be read does not end the run.
        int read = kExitSuccess;
        const std::optional<MapTable> localeFile = ReadTable(request.map, language, read);
        if (!localeFile) {
            // Takes the place of an earlier verdict. If the first language has problems, the
            // second cannot be read and the third is in order, the result is the second's read
            // status.
            status = read;
            continue;
        }
        const TranslationCheck check(source, StringTable(localeFile->bytes), request.unfielded);
        const std::string name = localeFile->path.toStdString();
        int checked = kExitSuccess;
        // For JSON the problems are only added to the caller's collection, each with its language,
        // and nothing is written here; otherwise they are written at once.
        if (request.json != nullptr) {
            request.json->Add(name, check.Problems(), request.least, language.toStdString());
            checked = ProblemsStatus(check.Problems(), request.least, request.strict);
        } else {
            checked = WriteTableProblems(name, check.Problems(), request.least, request.strict);
        }
        // Once the output cannot be written, checking further languages would have nowhere to
        // report to.
        if (checked == kExitCannotWrite) {
            return checked;
        }
        if (status == kExitSuccess) {
            status = checked;
        }
    }
    return status;
}

// Compares the two tables in memory and saves what SynchronizeLocale gives back. Unlike an import,
// it has no use without a language, because the source would be compared with itself.
int SynchronizeLanguage(const QString& map, const QString& language)
{
    if (language.isEmpty()) {
        TellError(QStringLiteral("--synchroniser met une langue en phase avec la source : "
                                 "donnez-la avec --langue"));
        return kExitUsage;
    }
    // A language of the game the folder lacks is started as the window starts it.
    int status = kExitSuccess;
    const std::optional<LanguageTables> read = ReadForSave(map, language, status);
    if (!read) {
        return status;
    }
    // For a new language both tables are built from the same bytes, so every string of the source
    // is already there.
    const LocaleSync sync =
        SynchronizeLocale(StringTable(read->source->bytes), StringTable(read->language->bytes));
    std::string said;
    // A new table may show no change against the source and must still be written; an existing one
    // that is in step is left untouched on disk.
    if (read->fresh || sync.Changed()) {
        if (const int saved = SaveLanguage(*read, sync.file); saved != kExitSuccess) {
            return saved;
        }
    }
    if (read->fresh) {
        AppendLine(said, NewLanguageLine(*read->language));
    }
    for (const std::string& line : sync.said) {
        AppendLine(said, line);
    }
    // The four counts are given by position, so their order must stay that of the structure
    // LocaleSyncLine takes.
    AppendLine(said, language.toStdString() + " : " +
                         LocaleSyncLine({sync.added, sync.reused, sync.comments, sync.gone}));
    return WriteResult(said);
}

// Takes either two tables or one map with --langue, and brings both forms to the same pair, `from`
// and `to`, before a single check. It holds and writes no table.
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
    // A value here means the command is already over, and is its exit status.
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const QStringList given = parser.positionalArguments();
    // One path alone is refused because nothing names the translation. One path with --langue
    // passes, as do two paths with or without it; none or three are refused.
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
    // With one path this is the language's table, despite its name, and it is handed to
    // `translation` below. With two it is the first path's own table, and --langue applies to the
    // second.
    std::optional<MapTable> source =
        ReadTable(given.first(), given.size() == 2 ? QString() : parser.value(language), status);
    if (!source) {
        return status;
    }
    // The source is the map's own table when only the map is given.
    std::optional<MapTable> own =
        given.size() == 1 ? ReadTable(given.first(), {}, status) : std::nullopt;
    // Each table's bytes are held once, by the table read from them.
    std::optional<MapTable> translation =
        given.size() == 2 ? ReadTable(given[1], parser.value(language), status) : std::move(source);
    // `status` was set by whichever read failed. With one path both the language's table and the
    // map's own must have been read.
    if (!translation || (given.size() == 1 && !own)) {
        return status;
    }
    // With one path, `source` has been moved into `translation` by now, so the source's bytes must
    // come from `own`. With two, `source` is still whole.
    const StringTable from(std::move((given.size() == 1 ? *own : *source).bytes));
    const StringTable to(std::move(translation->bytes));
    // The source map's own data says where its strings are shown, for both tables.
    const std::unique_ptr<MapFolderData> data = ReadMapData(given.first());
    // Declared before the check, which is given a pointer to it, so that it outlives the check.
    // Without map data the pointer passed is null, not one to empty fields.
    const DataFields fields = data ? DataFieldsOf(data->uses) : DataFields();
    const TranslationCheck check(from, to, *unfielded, data && data->any ? &fields : nullptr);
    // Only the bytes were moved out of `translation`, so its path can still be read.
    const std::string name = translation->path.toStdString();
    if (parser.isSet(json)) {
        // The table compared is the language --langue names, of the one map or the second.
        const int written = WriteResult(
            JsonProblems(name, check.Problems(), *level, parser.value(language).toStdString()));
        // The verdict on the problems counts only once the JSON has been written.
        return written != kExitSuccess
                   ? written
                   : ProblemsStatus(check.Problems(), *level, parser.isSet(strict));
    }
    return WriteTableProblems(name, check.Problems(), *level, parser.isSet(strict));
}

} // namespace tintomat
