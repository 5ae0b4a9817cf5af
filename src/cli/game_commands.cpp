#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "gamerules/game_frames.h"
#include "gamerules/game_text.h"
#include "gamerules/text_fixes.h"
#include "gamerules/wrapped_lines.h"
#include "input_reader.h"
#include "level_commands.h"
#include "platform/files/output_file.h"
#include "platform/files/regular_file.h"
#include "platform/maps/map_table.h"
#include "stringtable/po_text.h"
#include "stringtable/string_fields.h"
#include "stringtable/string_table.h"
#include "table_commands.h"
#include "table_save.h"
#include "terminal_text.h"
#include "translation_commands.h"

#include <QDir>
#include <cstdlib>
#include <unistd.h>
#include <variant>

namespace tintomat {

namespace {

// The name of an input in the messages, as compilers name standard input.
QString Shown(const QString& path)
{
    return path == QLatin1String("-") ? QStringLiteral("<entrée standard>") : path;
}

// A terminal in 24-bit colors whose user has not asked for none (no-color.org: NO_COLOR set
// and not empty).
bool TerminalTakesTrueColor()
{
    const char* const colorTerm = std::getenv("COLORTERM");
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // value, which matches neither word below.
    const std::string_view value = colorTerm != nullptr ? colorTerm : "";
    const char* const noColor = std::getenv("NO_COLOR");
    if (noColor != nullptr && *noColor != '\0') {
        return false;
    }
    // Standard output itself must be a terminal: sent to a file or a pipe, the text stays plain.
    return ::isatty(STDOUT_FILENO) == 1 && (value == "truecolor" || value == "24bit");
}

// The layer is "38" for the characters and "48" for the background. "38" with red 255, green 0 and
// blue 0 gives ESC followed by "[38;2;255;0;0m".
std::string Escape(const char* layer, Rgb color)
{
    return "\x1b[" + std::string(layer) + ";2;" + std::to_string(color.red) + ';' +
           std::to_string(color.green) + ';' + std::to_string(color.blue) + 'm';
}

// Reads one input in pieces through the game's rules: nothing of it is held. Tells whether the
// text's last byte is a line feed.
bool ReadThrough(const QString& path, GameTextSink& sink, CommandFailure& failure,
                 bool& endsWithLineFeed, TextKind kind = TextKind::Tooltip)
{
    // The text is asked for as the map holds it, so that what the rules count is what the map will
    // contain.
    InputReader reader(path, true);
    GameReader game(sink, kind);
    for (;;) {
        const std::optional<std::string_view> piece = reader.Next(failure);
        if (!piece) {
            return false;
        }
        // An empty piece is the end of the input, and the only place where Finish is called. After
        // a failed read the reader is left unfinished, though the sink may already have received
        // part of the text.
        if (piece->empty()) {
            game.Finish();
            return true;
        }
        // Each piece overwrites the last answer, so the final piece decides. An empty input never
        // gets here and leaves the caller's value as it was.
        endsWithLineFeed = piece->back() == '\n';
        game.Add(*piece);
    }
}

// The problems of one input down to a level, one line each as they are found, in the
// compilers' convention.
class ProblemLines final : public GameTextSink
{
public:
    // With `json`, the problems are gathered there rather than written as lines.
    ProblemLines(std::string name, ProblemLevel least, ProblemsJson* json = nullptr)
        : name_(std::move(name)), least_(least), json_(json)
    {
    }

    void Shown(std::string_view, Rgb) override {}
    void LineBreak() override {}
    void Problem(const GameProblem& problem) override
    {
        if (problem.level > least_) {
            return;
        }
        listed_ = true;
        error_ = error_ || problem.level == ProblemLevel::Error;
        if (json_ != nullptr) {
            json_->Add(name_, TableProblem{problem.level, problem.line, problem.column,
                                           ProblemMessage(problem), std::nullopt, std::nullopt});
            return;
        }
        raw_.assign(name_)
            .append(":")
            .append(std::to_string(problem.line))
            .append(":")
            .append(std::to_string(problem.column))
            .append(": ")
            .append(LevelWord(problem.level))
            .append(": ")
            .append(ProblemMessage(problem));
        // The file's name and the text quoted may hold anything; the terminal gets none of it
        // as a command.
        line_.clear();
        AppendVisible(line_, raw_);
        line_ += '\n';
        written_ = written_ && WriteOut(line_);
    }

    bool Listed() const { return listed_; }
    bool FoundAnError() const { return error_; }
    bool Written() const { return written_; }

private:
    std::string name_;
    ProblemLevel least_;
    ProblemsJson* json_;
    std::string raw_;
    std::string line_;
    bool listed_ = false;
    bool error_ = false;
    bool written_ = true;
};

// The text as the game draws it, for a terminal, written as it is read. The end of each line
// waits for what comes next: the text's last line end opens no line of its own here.
class TerminalLines final : public GameTextSink
{
public:
    explicit TerminalLines(bool colored) : colored_(colored) {}

    // The order matters: the end of the previous line is written first, then this line is opened
    // with its background, then the color is set, then the characters follow.
    void Shown(std::string_view characters, Rgb color) override
    {
        if (endWaits_) {
            EndLine();
        }
        if (!lineOpen_) {
            OpenLine();
        }
        // A color is written for the first characters of a line and when it changes, not for each
        // run, which keeps the output short.
        if (colored_ && (!lineColored_ || !(color == color_))) {
            out_ += Escape("38", color);
            color_ = color;
            lineColored_ = true;
        }
        AppendVisible(out_, characters);
        // Writing out at 64 KiB keeps memory bounded for a long text. The result is not needed
        // here, since written_ remembers a failure until Finish.
        if (out_.size() >= (64 << 10)) {
            Flush();
        }
    }

    void LineBreak() override
    {
        // Two breaks in a row make a blank line. For "a", break, break, "b": the second break
        // writes the end of "a", then "b" makes EndLine open and close an empty line before its
        // own, giving "a\n\nb".
        if (endWaits_) {
            EndLine();
        }
        endWaits_ = true;
        ++lines_;
    }

    void Problem(const GameProblem&) override {}

    // At the end of the text, whose last byte was a line feed or not.
    bool Finish(bool endsWithLineFeed)
    {
        if (!(lines_ > 1 && !lineOpen_ && endsWithLineFeed)) {
            EndLine();
        }
        // This also reports a failure from any earlier flush.
        return Flush();
    }

private:
    // The background is set again for each line because EndLine resets everything. The same reset
    // loses the character color, so lineColored_ goes back to false and the next characters write
    // theirs again.
    void OpenLine()
    {
        if (colored_) {
            out_ += Escape("48", kTooltipBackground);
        }
        lineOpen_ = true;
        lineColored_ = false;
    }

    void EndLine()
    {
        // A line without characters is opened too, so that a blank line gets its background like
        // the others.
        if (!lineOpen_) {
            OpenLine();
        }
        // The reset comes before the line feed, so the background does not run on into the
        // terminal's next line.
        out_ += colored_ ? "\x1b[0m\n" : "\n";
        lineOpen_ = false;
        endWaits_ = false;
    }

    bool Flush()
    {
        written_ = written_ && WriteOut(out_);
        // The buffer is emptied even when the write failed, so it does not grow while the rest of
        // the text is read.
        out_.clear();
        return written_;
    }

    bool colored_;
    std::string out_;
    bool lineOpen_ = false;    // the line's start is written
    bool lineColored_ = false; // and a color for its characters
    bool endWaits_ = false;    // the line has ended, its end is not yet written
    std::size_t lines_ = 0;
    // Holds a color the terminal is using only while lineColored_ is true.
    Rgb color_ = kDefaultTextColor;
    bool written_ = true;
};

// The command line's measure of drawn text: one character a unit, as a terminal draws it, so
// that a tooltip's line holds the game's count of ordinary characters.
class CharacterMeasure final : public TextMeasure
{
public:
    double Advance(std::string_view) override { return 1; }
};

// The text as the game draws it in a tooltip's box, its lines broken where the game would break
// them, told to `sink` line after line.
bool ReadWrapped(const QString& path, GameTextSink& sink, CommandFailure& failure,
                 bool& endsWithLineFeed)
{
    const std::optional<std::string> text = ReadInput(path, true, failure);
    if (!text) {
        return false;
    }
    endsWithLineFeed = text->ends_with('\n');
    const GameText game = ReadAsTheGame(*text, TextKind::Tooltip);
    CharacterMeasure measure;
    const WrappedLines lines =
        WrapGameText(game, FrameWidth(FrameOf(TextKind::Tooltip), measure), measure);
    for (std::size_t line = 0; line < lines.LineCount(); ++line) {
        if (line > 0) {
            sink.LineBreak();
        }
        for (const GameRun& run : lines.Line(line)) {
            sink.Shown(game.Text(run), run.color);
        }
    }
    return true;
}

// Where a fixed text stands: a file of its own, or a string of a map's table, whose body's
// place and number the lines then give.
struct FixPlace
{
    const TableString* string = nullptr;
};

// "FILE:LINE:COL: corrigé: « ||r » devenu « |r » (why)", a line a fix.
void AppendFixLines(std::string& lines, const std::string& name, std::string_view text,
                    const FixedText& fixed, FixPlace place)
{
    for (std::size_t i = 0; i < fixed.fixes.size(); ++i) {
        const GameProblem& problem = fixed.fixed[i];
        const TextFix& change = fixed.fixes[i];
        const std::string before(text.substr(change.begin, change.end - change.begin));
        std::string what = "« " + before + " » devenu « " + change.replacement + " »";
        if (before.empty()) {
            what = "« " + change.replacement + " » ajouté";
        } else if (change.replacement.empty()) {
            what = "« " + before + " » retiré";
        }
        std::size_t line = problem.line;
        std::size_t column = problem.column;
        std::string tag;
        if (place.string != nullptr) {
            line = place.string->bodyLine + problem.line - 1;
            column =
                problem.line == 1 ? place.string->bodyColumn - 1 + problem.column : problem.column;
            tag = " [chaîne " + std::to_string(place.string->number) + "]";
        }
        AppendVisible(lines, name + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                 ": corrigé: " + what + " (" + ProblemMessage(problem) + ")" + tag);
        lines += '\n';
    }
}

// The certain fixes made in a file of text, each told as "FILE:LINE:COL: corrigé: …"; the file
// replaced once written whole. The exit status: success, or why the file was left as it was.
int FixFile(const QString& file, TextKind kind)
{
    const FileContents read = ReadRegularFile(file, static_cast<qint64>(kMostWholeInput));
    if (!read) {
        TellError(QStringLiteral("%1 : %2").arg(read.refusal().path, read.refusal().reason));
        return kExitCannotRead;
    }
    const std::string_view text(read->constData(), static_cast<std::size_t>(read->size()));
    const FixedText fixed = FixCertainProblems(text, kind);
    if (fixed.fixes.empty()) {
        return kExitSuccess;
    }
    OutputFile out(file);
    out.Append(QByteArrayView(fixed.text.data(), static_cast<qsizetype>(fixed.text.size())));
    if (const auto error = out.Finish()) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return kExitCannotWrite;
    }
    std::string lines;
    AppendFixLines(lines, file.toStdString(), text, fixed, {});
    return WriteOut(lines) ? kExitSuccess : WriteResult({});
}

// The certain fixes made in every string of a map's table (a war3map.wts, a map folder's own
// or one language's, an archive's), each string by its own kind; the table written once, as a
// save is written, each fix told at its place in the table with its string.
int FixMapTable(const QString& map, const QString& language, TextKind unfielded)
{
    const std::optional<FileLock> lock = HoldTableForSave(map, language);
    if (!lock) {
        return kExitCannotWrite;
    }
    int status = kExitSuccess;
    const std::optional<MapTable> read = ReadTable(map, language, status);
    if (!read) {
        return status;
    }
    StringTable table(read->bytes);
    const std::string name = read->path.toStdString();
    std::string lines;
    for (std::size_t i = 0; i < table.Strings().size(); ++i) {
        const TableString& string = table.Strings()[i];
        if (string.repeated) {
            continue;
        }
        const std::string_view text = table.Text(i);
        const FixedText fixed =
            FixCertainProblems(text, KindOf(FieldOfComments(table.Comments(i)), unfielded));
        if (fixed.fixes.empty()) {
            continue;
        }
        if (const std::optional<Refusal> refusal = table.Edit(i, fixed.text)) {
            TellError(QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(read->path),
                                                    QString::fromStdString(refusal->reason)));
            status = kExitProblemsFound;
            continue;
        }
        AppendFixLines(lines, name, text, fixed, FixPlace{&string});
    }
    if (!table.AnyEdited()) {
        return status;
    }
    if (const int saved = SaveTable(*read, table.Written(), *lock); saved != kExitSuccess) {
        return saved;
    }
    return WriteOut(lines) ? status : WriteResult({});
}

// The options of `verifier`, each once.
struct CheckOptions
{
    QCommandLineOption kind{
        QStringLiteral("champ"),
        QStringLiteral("Où le texte est montré, ce qui fixe sa limite : infobulle (par "
                       "défaut, 1023 octets), nom (1023 octets, une couleur laissée ouverte "
                       "est un avertissement), quete (le jeu n'en montre que les 2456 derniers "
                       "caractères), message (1023 octets, « |n » n'y passe pas à la ligne) ou "
                       "fragment (un morceau joint à d'autres : sans limite ni remarque sur "
                       "les couleurs ouvertes ou fermées) ou touche (une touche de raccourci : "
                       "un seul caractère, sans code)."),
        QStringLiteral("champ"), QStringLiteral("infobulle")};
    QCommandLineOption least = LeastLevelOption();
    QCommandLineOption strict = StrictOption();
    QCommandLineOption fix{
        QStringLiteral("corriger"),
        QStringLiteral("Corrige d'abord dans les fichiers les fautes dont l'intention est sûre "
                       "(la barre perdue d'un code, « |n » tapé pour « |c », l'alpha oublié, "
                       "« ||r » et « ||n ») et liste chaque correction ; le fichier n'est "
                       "remplacé qu'une fois réécrit en entier. Une table, un dossier de carte "
                       "ou une archive est corrigé chaîne par chaîne, selon son champ.")};
    QCommandLineOption language{QStringLiteral("langue"),
                                QStringLiteral("Pour un dossier de carte : la table d'une "
                                               "autre langue (_Locales/LANGUE.w3mod)."),
                                QStringLiteral("langue")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QStringLiteral("Les problèmes en JSON, pour les scripts : un tableau d'objets, un par "
                       "problème (fichier, ligne, colonne, niveau, message, chaine, objet, "
                       "champ, langue), décrit dans la page de manuel.")};

    void AddTo(QCommandLineParser& parser) const
    {
        parser.addOptions({kind, least, strict, fix, language, json});
        parser.addPositionalArgument(QStringLiteral("fichiers"),
                                     QStringLiteral("Les textes à vérifier ; sans fichier, ou "
                                                    "avec « - », l'entrée standard."),
                                     QStringLiteral("[fichiers...]"));
    }
};

// What `verifier` is asked to check, and how.
struct CheckRequest
{
    QStringList files; // "-" for standard input
    TextKind kind = TextKind::Tooltip;
    // The kind of a table's strings without a field: fragments unless told otherwise, so that
    // no length is called a crash on a guess.
    TextKind unfielded = TextKind::Fragment;
    ProblemLevel least = ProblemLevel::Warning;
    bool strict = false;
    bool fix = false;
    QString language;
    bool json = false; // the problems gathered in one JSON array rather than written as lines
};

// The request the options make; the exit status when they make none (told).
std::variant<int, CheckRequest> ReadCheckRequest(CommandOptions& options, const CheckOptions& table)
{
    const QCommandLineParser& parser = options.Parser();
    const std::optional<TextKind> kind = options.Kind(table.kind);
    if (!kind) {
        return options.Failed();
    }
    const std::optional<ProblemLevel> least = LeastLevel(parser);
    if (!least) {
        return kExitUsage;
    }
    CheckRequest request{parser.positionalArguments(),
                         *kind,
                         parser.isSet(table.kind) ? *kind : TextKind::Fragment,
                         *least,
                         parser.isSet(table.strict),
                         parser.isSet(table.fix),
                         parser.value(table.language),
                         parser.isSet(table.json)};
    if (request.fix && (request.files.isEmpty() || request.files.contains(QStringLiteral("-")))) {
        TellError(QStringLiteral("--corriger corrige des fichiers : l'entrée standard ne peut "
                                 "pas être réécrite"));
        return kExitUsage;
    }
    if (request.files.isEmpty()) {
        request.files << QStringLiteral("-");
    }
    return request;
}

// One text checked, its problems written as they are found; the exit status.
int CheckText(const QString& file, const CheckRequest& request, ProblemsJson* json)
{
    ProblemLines problems(Shown(file).toStdString(), request.least, json);
    CommandFailure failure{kExitSuccess, {}};
    bool endsWithLineFeed = false;
    const bool read = ReadThrough(file, problems, failure, endsWithLineFeed, request.kind);
    if (!problems.Written()) {
        return WriteResult({}); // tells the failure
    }
    if (!read) {
        TellError(failure.message);
        return kExitCannotRead;
    }
    const bool failing = problems.FoundAnError() || (request.strict && problems.Listed());
    return failing ? kExitProblemsFound : kExitSuccess;
}

// One input fixed first when asked, then checked: a text, or a map's table string by string.
int CheckInput(const QString& file, const CheckRequest& request, ProblemsJson* json)
{
    const bool table = file != QLatin1String("-") && NamesAMapTable(file);
    int fixedStatus = kExitSuccess;
    if (request.fix && table) {
        fixedStatus = FixMapTable(file, request.language, request.unfielded);
        if (fixedStatus == kExitCannotWrite || fixedStatus == kExitCannotRead) {
            return fixedStatus;
        }
    } else if (request.fix) {
        if (const int fixed = FixFile(file, request.kind); fixed != kExitSuccess) {
            return fixed;
        }
    }
    if (!table) {
        return CheckText(file, request, json);
    }
    const TableCheckRequest check{file,          request.language, request.unfielded,
                                  request.least, request.strict,   json};
    int status = CheckMapTable(check);
    // A folder's languages are the map too.
    if (check.language.isEmpty() && status != kExitCannotRead && status != kExitCannotWrite) {
        const int languages = CheckMapLanguages(check);
        status = languages == kExitSuccess ? status : languages;
    }
    return status == kExitSuccess ? fixedStatus : status;
}

// Every input checked in turn; the exit status: the worst met, a failure to write at once.
int CheckEach(const CheckRequest& request, ProblemsJson* json)
{
    int status = kExitSuccess;
    for (const QString& file : request.files) {
        const int checked = CheckInput(file, request, json);
        if (checked == kExitCannotWrite) {
            return checked;
        }
        if (checked == kExitProblemsFound) {
            status = status == kExitSuccess ? checked : status;
        } else if (checked != kExitSuccess) {
            status = checked;
        }
    }
    return status;
}

// `apercu --carte`: an object's tooltip at a level, its values filled from the map's data, its
// title above its body.
int PreviewMapTooltip(CommandOptions& options, const QString& map, const QString& object,
                      const QString& levelText, bool colored)
{
    bool number = false;
    const int level = levelText.toInt(&number);
    if (object.isEmpty() || !number || level < 1) {
        options.Fail(kExitUsage, object.isEmpty()
                                     ? QStringLiteral("--carte demande --objet")
                                     : QStringLiteral("--niveau attend un nombre à partir de 1"));
        return options.Failed();
    }
    CommandFailure failure{kExitSuccess, {}};
    const std::optional<MapTooltip> tooltip = MapTooltipAt(map, object, level, failure);
    if (!tooltip) {
        options.Fail(failure);
        return options.Failed();
    }
    TerminalLines lines(colored);
    GameReader game(lines);
    game.Add(tooltip->title.empty() ? tooltip->body : tooltip->title + "\n" + tooltip->body);
    game.Finish();
    return lines.Finish(false) ? kExitSuccess : WriteResult({});
}

// Every input checked, the problems in JSON when asked.
int RunCheck(const CheckRequest& request)
{
    std::optional<ProblemsJson> gathered;
    if (request.json) {
        gathered.emplace();
    }
    const int status = CheckEach(request, gathered ? &*gathered : nullptr);
    if (gathered && status != kExitCannotWrite) {
        const int written = WriteResult(gathered->Finished());
        return written != kExitSuccess ? written : status;
    }
    return status;
}

} // namespace

int RunCheckCommand(const CommandArguments& command)
{
    CommandOptions options(
        command.name,
        QStringLiteral("Liste les problèmes de chaque texte tel que le jeu le lit, une ligne "
                       "par problème (FICHIER:LIGNE:COLONNE: niveau: message), du plus grave au "
                       "moins grave : erreur (le jeu affiche ce que l'auteur ne voulait "
                       "sûrement pas), avertissement (sans doute involontaire), remarque "
                       "(habitude sans effet visible). Le code de sortie vaut 1 s'il y a une "
                       "erreur, ou avec --strict s'il a listé quoi que ce soit. Les fins de "
                       "ligne et la taille sont comptées comme la carte les garde : chaque fin "
                       "de ligne en CR LF. Une table de chaînes (war3map.wts), un dossier de carte "
                       "ou une archive .w3x est lue chaîne par chaîne, chacune selon son champ, "
                       "chaque problème placé dans la table avec le numéro de sa chaîne."),
        command.raw);
    const CheckOptions table;
    table.AddTo(options.Parser());
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const std::variant<int, CheckRequest> request = ReadCheckRequest(options, table);
    if (const int* ended = std::get_if<int>(&request)) {
        return *ended;
    }
    return RunCheck(std::get<CheckRequest>(request));
}

int RunPreviewCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Montre le texte comme le jeu l'affiche : en couleurs "
                                          "dans un terminal qui les permet, en texte simple "
                                          "sinon."),
                           command.raw);
    const QCommandLineOption colors(
        {QStringLiteral("c"), QStringLiteral("couleurs")},
        QStringLiteral("Quand écrire les couleurs : auto (dans un terminal en couleurs 24 "
                       "bits, sauf si NO_COLOR est donnée), toujours ou jamais."),
        QStringLiteral("quand"), QStringLiteral("auto"));
    const QCommandLineOption map(QStringLiteral("carte"),
                                 QStringLiteral("Une carte, son dossier ou une carte .w3x ou .w3m "
                                                ": l'infobulle de --objet au --niveau donné, ses "
                                                "valeurs comprises."),
                                 QStringLiteral("carte"));
    const QCommandLineOption object(QStringLiteral("objet"),
                                    QStringLiteral("Avec --carte, l'objet : A000."),
                                    QStringLiteral("ID"));
    const QCommandLineOption level(QStringLiteral("niveau"),
                                   QStringLiteral("Avec --carte, le niveau (1 par défaut)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption width(
        {QStringLiteral("l"), QStringLiteral("largeur")},
        QStringLiteral("Où couper les lignes : infobulle (par défaut, comme le jeu les coupe "
                       "dans la boîte d'une infobulle, et comme la fenêtre : un caractère compte "
                       "pour un, la ligne tient autant de caractères ordinaires que celle du "
                       "jeu) ou aucune (chaque ligne du jeu en une ligne)."),
        QStringLiteral("largeur"), QStringLiteral("infobulle"));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({colors, width, map, object, level});
    options.AddSingleInputArgument(QStringLiteral("Le texte"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const QString when = parser.value(colors);
    if (when != QLatin1String("auto") && when != QLatin1String("toujours") &&
        when != QLatin1String("jamais")) {
        TellError(
            QStringLiteral("--couleurs attend auto, toujours ou jamais, pas « %1 »").arg(when));
        return kExitUsage;
    }
    const QString wrap = parser.value(width);
    if (wrap != QLatin1String("infobulle") && wrap != QLatin1String("aucune")) {
        TellError(QStringLiteral("--largeur attend infobulle ou aucune, pas « %1 »").arg(wrap));
        return kExitUsage;
    }
    const bool colored = when == QLatin1String("toujours") ||
                         (when == QLatin1String("auto") && TerminalTakesTrueColor());
    if (parser.isSet(map)) {
        return PreviewMapTooltip(options, parser.value(map), parser.value(object),
                                 parser.value(level), colored);
    }
    const std::optional<QString> input = options.SingleInput();
    if (!input) {
        return options.Failed();
    }
    TerminalLines lines(colored);
    CommandFailure failure{kExitSuccess, {}};
    bool endsWithLineFeed = false;
    const bool read = wrap == QLatin1String("aucune")
                          ? ReadThrough(*input, lines, failure, endsWithLineFeed)
                          : ReadWrapped(*input, lines, failure, endsWithLineFeed);
    if (!read) {
        options.Fail(failure);
        return options.Failed();
    }
    if (!lines.Finish(endsWithLineFeed)) {
        return WriteResult({}); // tells the failure
    }
    return kExitSuccess;
}

} // namespace tintomat
