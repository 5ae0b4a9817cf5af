/*
 * Colors a text, lays a gradient over it, strips its codes or lists the player colors, and writes
 * the result out. Each command parses its options first and returns their exit status when that
 * ends it. The gradient takes the longest path: GradientOptions declares the options,
 * ReadGradientJob turns them into a checked GradientJob, and WriteGradientJob writes it piece by
 * piece. One GradientStyle passes through the readers, so a taken gradient or a preset has to be
 * loaded before the options that adjust it.
 */
#include "cli_io.h"
#include "colorcode/colored_snippet.h"
#include "colorcode/gradient_fit.h"
#include "colorcode/gradient_request.h"
#include "colorcode/gradient_take_back.h"
#include "colorcode/gradient_text.h"
#include "colorcode/hex_text.h"
#include "colorcode/player_colors.h"
#include "colorcode/strip_codes.h"
#include "colorcode/utf8_characters.h"
#include "command_options.h"
#include "commands.h"
#include "palette_commands.h"
#include "wording/french_count.h"

#include <charconv>
#include <variant>

namespace tintomat {

namespace {

// The line end behind a snippet, unless asked for none.
int EndLine(CommandOptions& options)
{
    const bool newline = !options.Parser().isSet(NoNewlineOption().names().first());
    // With no line end wanted there is nothing to write, but WriteResult still gives the exit
    // status.
    return WriteResult(newline ? "\n" : "");
}

void AddTextArgument(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("texte"),
        QStringLiteral("Le texte à colorer ; sans texte, ou avec « - », l'entrée standard. %1.")
            .arg(DashHint()),
        QStringLiteral("[texte...]"));
}

// The stops of a gradient taken back, as the options that make it again, one a line.
int WriteTakenStops(const TakenGradient& taken)
{
    std::string lines;
    for (const GradientStop& stop : taken.gradient.stops) {
        // The shortest digits that read back as the same place, so the lines make the same bytes.
        char place[32];
        char* end = std::to_chars(place, place + sizeof place, stop.position.value_or(0.0),
                                  std::chars_format::fixed)
                        .ptr;
        lines += "--arret " + ColorToRgbHex(stop.color) + "@" + std::string(place, end) + "\n";
    }
    // The mixing srgb, an end not reached and one letter a color are what `degrade` assumes when
    // the options are absent, so they get no line.
    if (taken.gradient.space == MixSpace::Oklab) {
        lines += "--espace oklab\n";
    }
    if (taken.gradient.reachEnd) {
        lines += "--atteindre-fin\n";
    }
    if (taken.gradient.savings.lettersPerColor > 1) {
        lines += "--lettres " + std::to_string(taken.gradient.savings.lettersPerColor) + "\n";
    }
    if (taken.gradient.savings.bareBlanks) {
        lines += "--blancs-nus\n";
    }
    return WriteResult(lines);
}

// Shared by the color, gradient and strip commands, each of which adds ForumOption to its parser
// before parsing.
CodeStyle StyleOf(const QCommandLineParser& parser)
{
    return parser.isSet(ForumOption().names().first()) ? CodeStyle::Forum : CodeStyle::MapEditor;
}

// The options of `degrade`, each once: what its help lists and its readers below ask of.
struct GradientOptions
{
    QCommandLineOption start{{QStringLiteral("d"), QStringLiteral("debut")},
                             QStringLiteral("Couleur de la première lettre, RRGGBB."),
                             QStringLiteral("RRGGBB")};
    QCommandLineOption end{{QStringLiteral("e"), QStringLiteral("fin")},
                           QStringLiteral("Couleur vers laquelle le dégradé avance, "
                                          "RRGGBB (atteinte avec --atteindre-fin "
                                          "seulement)."),
                           QStringLiteral("RRGGBB")};
    QCommandLineOption stop{{QStringLiteral("a"), QStringLiteral("arret")},
                            QStringLiteral("Une couleur du dégradé, RRGGBB, à sa place en "
                                           "pour cent (@0 à @100) ou répartie entre les "
                                           "autres ; à répéter dans l'ordre, entre --debut "
                                           "et --fin s'ils sont donnés (2 à 16 en tout)."),
                            QStringLiteral("RRGGBB[@PLACE]")};
    // The default makes the parser's value srgb when the option is absent, while isSet stays
    // false. ReadShape needs both: the value to check the name, isSet to know whether to override
    // a preset.
    QCommandLineOption space{{QStringLiteral("s"), QStringLiteral("espace")},
                             QStringLiteral("Le mélange des couleurs : srgb (canal par "
                                            "canal, par défaut) ou oklab (des pas égaux à "
                                            "l'œil)."),
                             QStringLiteral("espace"),
                             QStringLiteral("srgb")};
    QCommandLineOption reachEnd{QStringLiteral("atteindre-fin"),
                                QStringLiteral("La dernière lettre prend la dernière "
                                               "couleur.")};
    QCommandLineOption preset{QStringLiteral("prereglage"),
                              QStringLiteral("Les couleurs, le mélange et la fin d'un "
                                             "préréglage (« tintomat prereglages » les "
                                             "donne), au lieu de --debut, --fin et "
                                             "--arret."),
                              QStringLiteral("nom")};
    QCommandLineOption takeBack{
        QStringLiteral("reprendre"),
        QStringLiteral("Reprend le dégradé d'un texte coloré (un fichier, ou « - » pour l'entrée "
                       "standard) : écrit ses arrêts en lignes --arret RRGGBB@PLACE à "
                       "réutiliser ; avec un texte ou d'autres options, le nouveau dégradé."),
        QStringLiteral("fichier")};
    QCommandLineOption noClosing{QStringLiteral("sans-fermeture"),
                                 QStringLiteral("Un seul « |r », à la fin : le jeu change "
                                                "de couleur à chaque « |c ».")};
    QCommandLineOption bareBlanks{QStringLiteral("blancs-nus"),
                                  QStringLiteral("Les blancs sans code ni couleur.")};
    // The default of 1 lets ReadShape parse the value without asking first whether the option was
    // given.
    QCommandLineOption letters{QStringLiteral("lettres"),
                               QStringLiteral("N lettres de suite par couleur."),
                               QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption budget{QStringLiteral("budget"),
                              QStringLiteral("Le moins d'économies qui font tenir le "
                                             "dégradé dans ce nombre d'octets (1023 "
                                             "pour une chaîne du jeu) ; code 1 si rien "
                                             "ne suffit."),
                              QStringLiteral("octets")};

    void AddTo(QCommandLineParser& parser) const
    {
        // The help lists the options in the order they are added here.
        parser.addOptions({start, end, stop, preset, takeBack, space, reachEnd, noClosing,
                           bareBlanks, letters, budget, OpacityOption(), ForumOption(),
                           NoNewlineOption()});
        AddTextArgument(parser);
    }
    // Whether anything asks for a new gradient from a taken one, beyond its stops.
    bool Remade(const QCommandLineParser& parser) const
    {
        // The options that give stops are not asked about, since TakeBack refuses them before it
        // calls this. NoNewlineOption does not count either: with it alone, the stops are still
        // what gets written.
        return !parser.positionalArguments().isEmpty() || parser.isSet(space) ||
               parser.isSet(reachEnd) || parser.isSet(noClosing) || parser.isSet(bareBlanks) ||
               parser.isSet(letters) || parser.isSet(budget) || parser.isSet(ForumOption()) ||
               parser.isSet(OpacityOption());
    }
};

// A gradient taken back from --reprendre's colored text, with what stood around it. The exit
// status when the command ends there: a failure, no gradient to take, or only its stops asked
// for (written).
std::optional<int> TakeBack(CommandOptions& options, const GradientOptions& table,
                            std::optional<TakenBack>& around)
{
    const QCommandLineParser& parser = options.Parser();
    // The taken gradient brings its own stops, so any option that gives others is refused, and
    // that before the input is read.
    if (parser.isSet(table.start) || parser.isSet(table.end) || parser.isSet(table.stop) ||
        parser.isSet(table.preset)) {
        options.Fail(kExitUsage, QStringLiteral("--reprendre ne va pas avec --debut, --fin, "
                                                "--arret ou --prereglage"));
        return options.Failed();
    }
    CommandFailure failure;
    const std::optional<std::string> colored =
        ReadInput(parser.value(table.takeBack), false, failure);
    if (!colored) {
        options.Fail(failure);
        return options.Failed();
    }
    // Only the letters the codes color are the gradient's: what stands around it is kept.
    around = TakeColoredBack(*colored);
    // Not a usage error: the options are sound, it is the text that holds no gradient. Hence a
    // status other than kExitUsage.
    if (!around) {
        TellError(QStringLiteral("aucun dégradé à reprendre : il faut au moins deux codes de "
                                 "couleur qui colorent des lettres"));
        return kExitProblemsFound;
    }
    // A reference into the caller's `around`, not a copy. The largest difference is told with four
    // decimals and a French comma, so 0.0123 shows as 0,0123.
    const TakenGradient& taken = around->taken;
    // "À l'octet près" only when writing the letters again gave the text, byte for byte.
    TellError(
        QStringLiteral("%1, %2 ; plus grand écart : %3 (OKLab)%4")
            .arg(QString::fromStdString(CountOf(taken.codes, "code", "codes")),
                 QString::fromStdString(CountOf(taken.gradient.stops.size(), "arrêt", "arrêts")),
                 QString::number(taken.largestDifference, 'f', 4).replace(u'.', u','),
                 taken.byteExact ? QStringLiteral(" ; à l'octet près") : QString()));
    // The summary above is told in both cases. Without a text or a shaping option, the stop lines
    // are the whole result and the command ends with their status.
    if (!table.Remade(parser)) {
        return WriteTakenStops(taken);
    }
    // No status means go on. `around` then holds a value, which ReadGradientJob counts on when it
    // reads the gradient from it.
    return std::nullopt;
}

// The stops a preset or --debut, --arret and --fin give, behind those already taken back.
bool ReadStops(CommandOptions& options, const GradientOptions& table, bool taken,
               GradientStyle& gradient)
{
    const QCommandLineParser& parser = options.Parser();
    // --debut and --fin are colors only; each --arret may have its place.
    const auto addStop = [&](const QString& given, bool placed) {
        std::optional<GradientStop> added;
        if (placed) {
            added = options.Accept(ReadStop(given.toStdString()));
        } else if (const std::optional<ColorValue> color = options.ColorOf(given)) {
            added = GradientStop{*color, std::nullopt};
        }
        // A refused value leaves the stops untouched, and the false returned keeps the later ones
        // from being read.
        if (added) {
            gradient.stops.push_back(*added);
        }
        return added.has_value();
    };
    if (!taken && parser.isSet(table.preset)) {
        if (parser.isSet(table.start) || parser.isSet(table.end) || parser.isSet(table.stop)) {
            return options.Fail(kExitUsage, QStringLiteral("--prereglage ne va pas avec --debut, "
                                                           "--fin ou --arret"));
        }
        const std::optional<NamedGradient> chosen = PresetNamed(parser.value(table.preset));
        if (!chosen) {
            return options.Fail(kExitUsage, QStringLiteral("préréglage inconnu : « %1 » "
                                                           "(« tintomat prereglages » les donne)")
                                                .arg(parser.value(table.preset)));
        }
        // The whole style is taken, not its stops alone, so that ReadShape finds the preset's
        // mixing and end in it.
        gradient = chosen->gradient;
    }
    // Stops are appended in the order of the gradient: --debut, each --arret as typed, then --fin.
    // Each is read only while those before it were accepted, so the reading stops at the first bad
    // value. With a taken gradient none of the three is set, and its stops stay as they are.
    bool valid = taken || !parser.isSet(table.start) || addStop(parser.value(table.start), false);
    for (const QString& given : parser.values(table.stop)) {
        valid = valid && addStop(given, true);
    }
    valid = valid && (!parser.isSet(table.end) || addStop(parser.value(table.end), false));
    // ReadGradientJob has made sure that --debut comes with --fin, so the last stop here is the
    // one of --fin, and it is pinned to the end. For example --debut FF0000 --arret 00FF00@30
    // --fin 0000FF gives three stops: the first without a place, the second at 30, the last at
    // 100.
    if (valid && parser.isSet(table.start) && !gradient.stops.empty()) {
        gradient.stops.back().position = 100.0;
    }
    return valid;
}

// The mixing, the end and the savings asked for: a preset's or a taken gradient's own, unless
// given.
bool ReadShape(CommandOptions& options, const GradientOptions& table, bool taken,
               GradientStyle& gradient)
{
    const QCommandLineParser& parser = options.Parser();
    // When --espace is absent this is its default, srgb, which passes the check below.
    const QString spaceName = parser.value(table.space);
    if (spaceName != QLatin1String("srgb") && spaceName != QLatin1String("oklab")) {
        return options.Fail(
            kExitUsage, QStringLiteral("--espace attend srgb ou oklab, pas « %1 »").arg(spaceName));
    }
    // The default srgb must not replace the mixing of a preset or a taken gradient, so there the
    // option counts only when it was really given. A plain gradient takes the value either way.
    if ((!parser.isSet(table.preset) && !taken) || parser.isSet(table.space)) {
        gradient.space = spaceName == QLatin1String("oklab") ? MixSpace::Oklab : MixSpace::Srgb;
    }
    // The option can turn this on but not off: a preset or a taken gradient that reaches its end
    // goes on doing so.
    gradient.reachEnd = gradient.reachEnd || parser.isSet(table.reachEnd);
    bool number = false;
    // Copied because the next statement replaces the savings whole with what the options say.
    const GradientSavings found = gradient.savings;
    gradient.savings = {parser.isSet(table.noClosing), parser.isSet(table.bareBlanks),
                        parser.value(table.letters).toInt(&number)};
    if (taken) {
        // The savings it was read with, unless others are asked for.
        gradient.savings.bareBlanks = gradient.savings.bareBlanks || found.bareBlanks;
        // Without this test the default of 1 would undo the count the gradient was read with: one
        // taken at 3 letters a color stays at 3 unless --lettres is given.
        if (!parser.isSet(table.letters)) {
            gradient.savings.lettersPerColor = found.lettersPerColor;
        }
    }
    // Catches what does not read as an int, such as "deux". A 0 does read as one and travels on in
    // the request to CheckGradientRequest.
    if (!number) {
        return options.Fail(kExitUsage, QStringLiteral("--lettres attend un nombre de 1 ou plus, "
                                                       "pas « %1 »")
                                            .arg(parser.value(table.letters)));
    }
    return true;
}

// The bytes --budget allows, when given; false after a failure, told.
bool ReadBudget(CommandOptions& options, const GradientOptions& table,
                std::optional<std::size_t>& bytes)
{
    const QCommandLineParser& parser = options.Parser();
    // An absent option is no failure: `bytes` stays empty and the request carries no budget.
    if (!parser.isSet(table.budget)) {
        return true;
    }
    bool number = false;
    const qulonglong value = parser.value(table.budget).toULongLong(&number);
    if (!number) {
        return options.Fail(kExitUsage, QStringLiteral("--budget attend un nombre d'octets, pas "
                                                       "« %1 »")
                                            .arg(parser.value(table.budget)));
    }
    bytes = static_cast<std::size_t>(value);
    return true;
}

// What `degrade` is asked to write: the request checked, its text, and what stands around a
// taken gradient that goes over its own letters.
struct GradientJob
{
    GradientRequest request;
    // The letters the gradient goes over: the text given, or else those of the taken gradient.
    std::string text;
    // Set only when a taken gradient goes over its own letters. When a text is given it stays
    // empty, and what stood around the old letters is not written.
    std::optional<TakenBack> around;
};

// The job the options ask for; the exit status when the command ends before it.
std::variant<int, GradientJob> ReadGradientJob(CommandOptions& options,
                                               const GradientOptions& table)
{
    const QCommandLineParser& parser = options.Parser();
    // Both or neither. ReadStops counts on it when it puts the last stop at 100.
    if (parser.isSet(table.start) != parser.isSet(table.end)) {
        options.Fail(kExitUsage, QStringLiteral("les options --debut et --fin vont ensemble"));
        return options.Failed();
    }
    GradientStyle gradient;
    std::optional<TakenBack> around;
    // Comes before the other readers, because the gradient it takes is the base they adjust. It
    // can also end the command with a success, the stops being written already.
    if (parser.isSet(table.takeBack)) {
        if (const std::optional<int> ended = TakeBack(options, table, around)) {
            return *ended;
        }
        gradient = around->taken.gradient;
    }
    const bool taken = around.has_value();
    std::optional<std::size_t> bytes;
    // The order matters: ReadStops may replace the whole gradient with a preset's, which would
    // wipe out a mixing or an end that ReadShape had set before it.
    if (!ReadStops(options, table, taken, gradient) ||
        !ReadShape(options, table, taken, gradient) || !ReadBudget(options, table, bytes)) {
        return options.Failed();
    }
    // The request is checked before the alpha and the text are read. The alpha is filled in on the
    // job below, and so are the bytes beside when the surroundings are kept.
    const std::optional<GradientRequest> request = options.Accept(
        CheckGradientRequest({std::move(gradient), StyleOf(parser), "FF", bytes, 0}));
    // Each value is asked for only when the one before it came through. A refused request or
    // opacity therefore ends the command without waiting on standard input for a text, and the
    // single test on `text` covers all three.
    const auto alpha = request ? options.Alpha(OpacityOption()) : std::nullopt;
    // A taken gradient goes over its own letters unless a text is given, between what stood
    // around it.
    const bool ownLetters = taken && parser.positionalArguments().isEmpty();
    // The taken letters are wrapped in an optional so that the branches of the choice share one
    // type.
    const auto text = !alpha       ? std::nullopt
                      : ownLetters ? std::optional(around->taken.letters)
                                   : options.Text();
    if (!text) {
        return options.Failed();
    }
    GradientJob job{*request, *text, std::nullopt};
    job.request.alpha = *alpha;
    if (ownLetters) {
        // The sizes are summed before `around` is moved into the job on the next line: 10 bytes
        // before and 5 after give 15.
        job.request.besideBytes = around->before.size() + around->after.size();
        job.around = std::move(around);
    }
    return job;
}

// Writes the gradient the job asks for, as it is made: a gradient is a dozen times longer than
// its text.
int WriteGradientJob(const GradientJob& job, CommandOptions& options)
{
    // Settled before the first byte goes out, so a refusal, such as a budget that no savings can
    // meet, leaves nothing half written.
    const Given<GradientStyle> made = GradientFor(job.request, job.text);
    if (!made) {
        TellError(QString::fromStdString(made.refusal().reason));
        return kExitProblemsFound;
    }
    // The surroundings go out as they were taken, one part before the gradient and one after, so
    // the result is the input with its colored letters redone.
    if (job.around && !WriteOut(job.around->before)) {
        return WriteResult({}); // tells the failure
    }
    bool written = true;
    std::size_t codes = 0;
    // Kept outside the callback, as is the count, so that a code split between two pieces is still
    // seen: a | ending one piece and a c opening the next count as one.
    char last = '\0';
    WriteGradientText(*made, job.text, job.request.style, job.request.alpha,
                      [&](std::string_view piece) {
                          for (const char c : piece) {
                              codes += last == '|' && (c == 'c' || c == 'C') ? 1 : 0;
                              // A doubled bar stands for a plain bar, so the second one clears the
                              // memory. In "||c" the c then follows no open bar and counts for
                              // nothing, while in "|||c" the third bar opens a code and the count
                              // goes up by one.
                              last = c == '|' && last == '|' ? '\0' : c;
                          }
                          // The callback returns nothing, so it cannot stop the writing. A failure
                          // is remembered instead, and the pieces after it are dropped.
                          written = written && WriteOut(piece);
                      });
    // A budget that leaves one color for several letters is no gradient any more: said, as
    // the script asked for it.
    if (job.request.budget && codes == 1 && Utf8CharacterCount(job.text) > 1) {
        // Told beside the result, which stands: the exit status does not change. A text of one
        // character does not come here, since it could have one color at most.
        TellError(QStringLiteral("le budget de %1 octets ne laisse qu'une couleur")
                      .arg(*job.request.budget));
    }
    // Skipped once a write has failed, so the end of the text does not land behind a gap.
    written = written && (!job.around || WriteOut(job.around->after));
    if (!written) {
        return WriteResult({}); // tells the failure
    }
    return EndLine(options);
}

} // namespace

int RunColorCommand(const CommandArguments& command)
{
    CommandOptions options(
        command.name,
        QStringLiteral("Écrit le texte dans une couleur, comme le bouton « Ajouter » "
                       "du premier groupe de la fenêtre."),
        command.raw);
    const QCommandLineOption color({QStringLiteral("c"), QStringLiteral("couleur")},
                                   QStringLiteral("Couleur du texte, RRGGBB (par exemple "
                                                  "FF0000 ou #FF0000) ou un nom : « rouge », "
                                                  "« light blue », « gold »…"),
                                   QStringLiteral("RRGGBB"));
    const QCommandLineOption player({QStringLiteral("j"), QStringLiteral("joueur")},
                                    QStringLiteral("La couleur du joueur N, de 1 à 24 "
                                                   "(« tintomat joueurs » les donne)."),
                                    QStringLiteral("N"));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({color, player, OpacityOption(), ForumOption(), NoNewlineOption()});
    AddTextArgument(parser);
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    // True when both options are given as well as when neither is: the command needs exactly one.
    if (parser.isSet(color) == parser.isSet(player)) {
        options.Fail(kExitUsage,
                     QStringLiteral("l'une des options --couleur ou --joueur est nécessaire"));
        return options.Failed();
    }
    std::optional<ColorValue> value;
    if (parser.isSet(player)) {
        bool number = false;
        const int n = parser.value(player).toInt(&number);
        const auto players = PlayerColors();
        // The upper bound is the size of the table itself, so the index taken below stays inside
        // it.
        if (!number || n < 1 || n > static_cast<int>(players.size())) {
            options.Fail(
                kExitUsage,
                QStringLiteral("joueur invalide : « %1 » (de 1 à 24)").arg(parser.value(player)));
            return options.Failed();
        }
        // Players count from 1 and the table from 0: --joueur 1 reads entry 0, --joueur 24 entry
        // 23.
        value = players[static_cast<std::size_t>(n - 1)].color;
    } else {
        value = options.Color(color);
    }
    // A missing color leaves the alpha empty, and a missing alpha leaves the text empty. Testing
    // the text alone is thus enough before all three are dereferenced, and standard input is not
    // read after a bad option.
    const auto alpha = value ? options.Alpha(OpacityOption()) : std::nullopt;
    const auto text = alpha ? options.Text() : std::nullopt;
    if (!text) {
        return options.Failed();
    }
    const CodeStyle style = StyleOf(parser);
    // The snippet and its line end are two writes. When the first fails, its status is returned
    // and the second is not tried.
    if (const int status = WriteResult(BuildColoredSnippet(*value, *text, style, *alpha));
        status != kExitSuccess) {
        return status;
    }
    return EndLine(options);
}

int RunGradientCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Écrit le texte en dégradé, une couleur par lettre, "
                                          "comme le second bouton « Ajouter » de la fenêtre."),
                           command.raw);
    const GradientOptions table;
    table.AddTo(options.Parser());
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    std::variant<int, GradientJob> job = ReadGradientJob(options, table);
    // An int here is not always a failure: --reprendre alone ends with the status of the stops it
    // wrote.
    if (const int* ended = std::get_if<int>(&job)) {
        return *ended;
    }
    return WriteGradientJob(std::get<GradientJob>(job), options);
}

int RunStripCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Retire les codes de couleur d'un texte : « |c » et ses "
                                          "huit chiffres, « |r » ; « |n », « || » et le reste "
                                          "restent tels quels. Avec -f, les balises [color=] et "
                                          "[/color]."),
                           command.raw);
    QCommandLineParser& parser = options.Parser();
    parser.addOption(ForumOption());
    options.AddSingleInputArgument(QStringLiteral("Le texte"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const std::optional<std::string> text = options.ReadSingleInput(false);
    if (!text) {
        return options.Failed();
    }
    // No line end is added, unlike after a colored text or a gradient: the text keeps the end it
    // came with.
    return WriteResult(StripColorCodes(*text, StyleOf(parser)));
}

int RunPlayersCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Donne les 24 couleurs de joueur : numéro, nom, "
                                          "RRGGBB. Le jeu n'en publie aucune table : ce sont "
                                          "celles des outils de la communauté."),
                           command.raw);
    if (const auto ended = options.ParseAloneOrEnd(command.arguments)) {
        return *ended;
    }
    std::string out;
    for (const PlayerColor& player : PlayerColors()) {
        // Made a QString before it is padded, so that the width counts characters and not UTF-8
        // bytes; an accented letter would otherwise shift the last column. The size is passed
        // because the name is not assumed to end in a zero.
        const QString name =
            QString::fromUtf8(player.name.data(), static_cast<qsizetype>(player.name.size()));
        // The number is padded on the left to two places and the name on the right to twelve, so 1
        // and 10 line up. A longer name is kept whole and pushes its color to the right.
        out += QStringLiteral("%1  %2  %3\n")
                   .arg(player.number, 2)
                   .arg(name.leftJustified(12))
                   .arg(QString::fromStdString(ColorToRgbHex(player.color)))
                   .toStdString();
    }
    return WriteResult(out);
}

} // namespace tintomat
