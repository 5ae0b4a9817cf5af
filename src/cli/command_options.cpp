/*
 * Carries a command from its arguments to checked values, and prints what went wrong. A command
 * adds its options to the parser, parses, then reads values. A reader that refuses a value records
 * a status and a message in failure_ without printing; the command then returns Failed(), which
 * prints them. The parser works on decoded strings, while raw_ keeps the bytes that Text() passes
 * through. LeastLevel stands apart: it prints its own refusal, so its caller must not call
 * Failed() for it.
 */
#include "command_options.h"

#include "cli_io.h"

#include <QCoreApplication>

namespace tintomat {

CommandOptions::CommandOptions(const QString& name, const QString& description,
                               std::vector<std::string> raw)
    : name_(name), raw_(std::move(raw))
{
    parser_.setApplicationDescription(description);
    // Declared here because ParseOrEnd later asks for "help" by name, and the parser knows
    // declared options only.
    parser_.addOption(HelpOption());
}

// The caller must test whether a status is present, not whether it is zero: a status of 0 after
// the help still ends the command.
std::optional<int> CommandOptions::ParseOrEnd(const QStringList& arguments)
{
    // parse() returns false where Qt's process() would end the program, so the exit status stays
    // ours. Errors come before the help: "--help" beside an unknown option is still a usage
    // failure.
    if (!parser_.parse(arguments)) {
        Fail(kExitUsage, parser_.errorText());
        if (!parser_.unknownOptionNames().isEmpty()) {
            // "-15 points" reads as the options 1 and 5.
            hint_ = DashHint() + QStringLiteral(" ; « %1 --help » décrit les options.").arg(name_);
        }
        return Failed();
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        return WriteResult(HelpText(parser_, name_).toStdString());
    }
    return std::nullopt;
}

// This only describes the argument for the help. The parser accepts any number of files;
// SingleInput is what refuses a second one.
void CommandOptions::AddSingleInputArgument(const QString& what)
{
    parser_.addPositionalArgument(
        QStringLiteral("fichier"),
        what + QStringLiteral(" ; sans fichier, ou avec « - », l'entrée standard."),
        QStringLiteral("[fichier]"));
}

std::optional<QString> CommandOptions::SingleInput()
{
    const QStringList files = parser_.positionalArguments();
    if (files.size() > 1) {
        Fail(kExitUsage, QStringLiteral("un seul fichier à la fois"));
        return std::nullopt;
    }
    return files.isEmpty() ? QStringLiteral("-") : files.first();
}

// When SingleInput refuses, it has already recorded why, so this returns without touching
// failure_. A failed read goes through a local failure and is recorded only when there is no text.
std::optional<std::string> CommandOptions::ReadSingleInput(bool asTheMapHolds)
{
    const std::optional<QString> input = SingleInput();
    if (!input) {
        return std::nullopt;
    }
    CommandFailure failure{kExitSuccess, {}};
    std::optional<std::string> text = ReadInput(*input, asTheMapHolds, failure);
    if (!text) {
        Fail(failure);
    }
    return text;
}

// Call this only after a failure was recorded: failure_ starts as success with an empty message,
// so an early call would return 0.
int CommandOptions::Failed() const
{
    TellError(failure_.message);
    if (!hint_.isEmpty()) {
        TellError(hint_);
    }
    return failure_.status;
}

// The result is constantly false, so a caller returning bool can end with "return Fail(…)". A
// later failure replaces an earlier one; hint_ is left alone.
bool CommandOptions::Fail(const CommandFailure& failure)
{
    failure_ = failure;
    return false;
}

bool CommandOptions::Fail(ExitStatus status, const QString& message)
{
    failure_ = {status, message};
    return false;
}

std::optional<ColorValue> CommandOptions::Color(const QCommandLineOption& option)
{
    return ColorOf(parser_.value(option));
}

std::optional<ColorValue> CommandOptions::ColorOf(const QString& given)
{
    return Accept(ReadColor(given.toStdString()));
}

std::optional<TextKind> CommandOptions::Kind(const QCommandLineOption& option)
{
    const QString given = parser_.value(option);
    const std::optional<TextKind> kind = TextKindNamed(given.toStdString());
    if (!kind) {
        // The last name is the long one where an option has both, so the message reads "--champ
        // attend …".
        Fail(kExitUsage,
             QStringLiteral("--%1 attend %2, pas « %3 »")
                 .arg(option.names().constLast(), QString::fromStdString(TextKindNames()), given));
    }
    return kind;
}

// The help is handled first, so "--help extra" prints the help and does not complain about
// "extra".
std::optional<int> CommandOptions::ParseAloneOrEnd(const QStringList& arguments)
{
    if (const std::optional<int> ended = ParseOrEnd(arguments)) {
        return ended;
    }
    if (const QStringList extra = parser_.positionalArguments(); !extra.isEmpty()) {
        Fail(
            kExitUsage,
            QStringLiteral("« %1 » ne prend aucun argument, pas « %2 »").arg(name_, extra.first()));
        return Failed();
    }
    return std::nullopt;
}

std::optional<std::string> CommandOptions::Alpha(const QCommandLineOption& option)
{
    // An option left out gives its default here, so the "100" of OpacityOption passes through the
    // same check as a typed value.
    return Accept(ReadOpacity(parser_.value(option).toStdString()));
}

std::optional<std::string> CommandOptions::Text()
{
    const QStringList words = parser_.positionalArguments();
    // Only a lone "-" means standard input; "- a" is the text "- a".
    if (!words.isEmpty() && words != QStringList{QStringLiteral("-")}) {
        // The bytes of the arguments as they came, invalid UTF-8 included: each word is the next
        // argument that reads as it does.
        std::string text;
        std::size_t next = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            // Positional arguments keep their order, so one forward pass over raw_ finds them,
            // stepping over options, their values and "--". With raw_ {"-c", "FF0000", "Épée",
            // "feu"} and words {"Épée", "feu"}, next skips 0 and 1, takes 2, then 3, and the text
            // is "Épée feu".
            while (next < raw_.size() && QString::fromLocal8Bit(raw_[next]) != words[i]) {
                ++next;
            }
            text += i > 0 ? " " : "";
            // A word that no remaining raw argument matches is taken as UTF-8. next is then at the
            // end of raw_, so the words after it are too.
            text += next < raw_.size() ? raw_[next++] : words[i].toStdString();
        }
        return text;
    }
    // failure_ is passed in directly, so a failed read is recorded without a call to Fail.
    std::optional<std::string> text = ReadInput(QStringLiteral("-"), false, failure_);
    if (text) {
        // The line end that closes the input is no part of a one-line text.
        if (text->ends_with('\n')) {
            // One line end goes, no more: "a\r\n" gives "a", "a\n\n" gives "a\n", and a final "\r"
            // without "\n" stays.
            text->pop_back();
            if (text->ends_with('\r')) {
                text->pop_back();
            }
        }
    }
    return text;
}

QString DashHint()
{
    return QStringLiteral("« -- » termine les options : un texte ou un fichier qui commence par "
                          "« - » se donne après lui");
}

QCommandLineOption HelpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide.")};
}

namespace {

// An example of each command, as the help's last words show it.
QString Example(const QString& name)
{
    const struct
    {
        const char* name;
        const char* example;
    } examples[] = {
        {"tintomat", "tintomat couleur -c FF0000 \"Épée de feu\""},
        {"tintomat couleur", "tintomat couleur -c FF0000 \"Épée de feu\""},
        {"tintomat degrade",
         "tintomat degrade -a FF0000 -a FFD700 -a 00FF00 -s oklab --atteindre-fin \"Dégâts +15\""},
        {"tintomat page", "tintomat page texte.txt -o lol.html"},
        {"tintomat verifier", "tintomat verifier infobulles/*.txt"},
        {"tintomat apercu", "tintomat apercu texte.txt"},
        {"tintomat retirer", "tintomat retirer texte.txt"},
        {"tintomat joueurs", "tintomat joueurs"},
        {"tintomat chaines", "tintomat chaines ma-carte/ --problemes"},
        {"tintomat couleurs", "tintomat couleurs"},
        {"tintomat prereglages", "tintomat prereglages"},
    };
    // The name must match in full; one without an entry gives an empty string, and HelpText then
    // leaves out the example section.
    for (const auto& [command, example] : examples) {
        if (name == QLatin1String(command)) {
            return QString::fromUtf8(example);
        }
    }
    return {};
}

} // namespace

QString HelpText(const QCommandLineParser& parser, const QString& name)
{
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString program = QCoreApplication::arguments().value(0);
    // Searching backwards from the end of the first line keeps the match inside the usage line,
    // even if the description below names the program. "Usage: /usr/bin/tintomat [options]"
    // becomes "Usage: tintomat couleur [options]".
    const qsizetype at = text.lastIndexOf(program, lineEnd);
    if (at >= 0) {
        text.replace(at, program.size(), name);
    }
    const QString example = Example(name);
    if (!example.isEmpty()) {
        text += QStringLiteral("\nExemple :\n  %1\n").arg(example);
    }
    return text + QStringLiteral("\n") + FaultReportLine() + QStringLiteral("\n");
}

QString FaultReportLine()
{
    return QStringLiteral("Signalez les anomalies dans le suivi des problèmes du projet Tintomat ; "
                          "« man tintomat » le décrit en entier.");
}

QCommandLineOption OpacityOption()
{
    return {{QStringLiteral("p"), QStringLiteral("opacite")},
            QStringLiteral("Opacité en pour cent, de 0 à 100 (100 par défaut)."),
            QStringLiteral("pourcentage"),
            QStringLiteral("100")};
}

QCommandLineOption ForumOption()
{
    return {{QStringLiteral("f"), QStringLiteral("forum")},
            QStringLiteral("Balises de forum [color=] au lieu des codes de l'éditeur de carte.")};
}

QCommandLineOption NoNewlineOption()
{
    return {{QStringLiteral("n"), QStringLiteral("sans-retour")},
            QStringLiteral("N'écrit pas de fin de ligne après le texte.")};
}

QCommandLineOption LeastLevelOption()
{
    return {QStringLiteral("niveau"),
            QStringLiteral("Le niveau le moins grave listé : erreur, avertissement (par défaut) ou "
                           "remarque."),
            QStringLiteral("niveau"), QStringLiteral("avertissement")};
}

QCommandLineOption StrictOption()
{
    return {QStringLiteral("strict"),
            QStringLiteral("Le code de sortie vaut 1 dès qu'un problème est listé.")};
}

std::optional<ProblemLevel> LeastLevel(const QCommandLineParser& parser)
{
    // The name is taken from LeastLevelOption itself, so the two cannot drift apart. The parser
    // must have been given that option; when the user leaves it out, its default is read.
    const QString given = parser.value(LeastLevelOption().names().first());
    const std::optional<ProblemLevel> level = LevelNamed(given.toStdString());
    if (!level) {
        TellError(QStringLiteral("--niveau attend erreur, avertissement ou remarque, pas « %1 »")
                      .arg(given));
    }
    return level;
}

} // namespace tintomat
