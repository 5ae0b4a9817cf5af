#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "gamerules/game_text.h"

#include <cstdlib>
#include <unistd.h>

namespace tintomat {

namespace {

// The name of an input in the messages, as compilers name standard input.
QString Shown(const QString& path)
{
    return path == QLatin1String("-") ? QStringLiteral("<entrée standard>") : path;
}

bool TerminalTakesTrueColor()
{
    const char* const colorTerm = std::getenv("COLORTERM");
    const std::string_view value = colorTerm != nullptr ? colorTerm : "";
    return ::isatty(STDOUT_FILENO) == 1 && (value == "truecolor" || value == "24bit");
}

std::string Escape(const char* layer, Rgb color)
{
    return "\x1b[" + std::string(layer) + ";2;" + std::to_string(color.red) + ';' +
           std::to_string(color.green) + ';' + std::to_string(color.blue) + 'm';
}

// Control characters would move the terminal's cursor: they show as the symbols that stand for
// them.
void AppendVisible(std::string& out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t') {
            out += "\xE2\x90";
            out += static_cast<char>(0x80 + byte); // U+2400 and on
        } else {
            out += c;
        }
    }
}

} // namespace

int RunCheckCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Liste ce que le jeu signalerait dans chaque texte, une "
                                          "ligne par problème (FICHIER:LIGNE:COLONNE). Le code "
                                          "de sortie vaut 1 s'il y en a."),
                           command.raw);
    QCommandLineParser& parser = options.Parser();
    parser.addPositionalArgument(QStringLiteral("fichiers"),
                                 QStringLiteral("Les textes à vérifier ; sans fichier, ou avec "
                                                "« - », l'entrée standard."),
                                 QStringLiteral("[fichiers...]"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        files << QStringLiteral("-");
    }
    int status = kExitSuccess;
    for (const QString& file : files) {
        CommandFailure failure{kExitSuccess, {}};
        const std::optional<std::string> text = ReadInput(file, failure);
        if (!text) {
            TellError(failure.message);
            status = kExitCannotRead;
            continue;
        }
        const std::string name = Shown(file).toStdString();
        std::string report;
        for (const GameProblem& problem : ReadAsTheGame(*text).problems) {
            if (!problem.warning) {
                continue;
            }
            report += name + ':' + std::to_string(problem.line) + ':' +
                      std::to_string(problem.column) +
                      ": avertissement: " + ProblemMessage(problem) + '\n';
            if (status == kExitSuccess) {
                status = kExitProblemsFound;
            }
        }
        if (WriteResult(report) != kExitSuccess) {
            return kExitCannotWrite;
        }
    }
    return status;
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
                       "bits), toujours ou jamais."),
        QStringLiteral("quand"), QStringLiteral("auto"));
    QCommandLineParser& parser = options.Parser();
    parser.addOption(colors);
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
    const std::optional<std::string> text = options.SingleInput();
    if (!text) {
        return options.Failed();
    }
    const bool colored = when == QLatin1String("toujours") ||
                         (when == QLatin1String("auto") && TerminalTakesTrueColor());
    const GameText game = ReadAsTheGame(*text);
    std::size_t lines = game.LineCount();
    // A file's last line ends with a line end, which opens no line of its own here.
    if (lines > 1 && game.Line(lines - 1).empty() && text->ends_with('\n')) {
        --lines;
    }
    std::string out;
    for (std::size_t line = 0; line < lines; ++line) {
        if (colored) {
            out += Escape("48", kTooltipBackground);
        }
        for (const GameRun& run : game.Line(line)) {
            if (colored) {
                out += Escape("38", run.color);
            }
            AppendVisible(out, game.Text(run));
        }
        out += colored ? "\x1b[0m\n" : "\n";
    }
    return WriteResult(out);
}

} // namespace tintomat
