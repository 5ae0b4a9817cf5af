#include "colorcode/colored_snippet.h"
#include "colorcode/gradient_text.h"
#include "command_options.h"
#include "commands.h"

namespace tintomat {

namespace {

// The line end behind a snippet, unless asked for none.
int EndLine(CommandOptions& options)
{
    const bool newline = !options.Parser().isSet(NoNewlineOption().names().first());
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

CodeStyle StyleOf(const QCommandLineParser& parser)
{
    return parser.isSet(ForumOption().names().first()) ? CodeStyle::Forum : CodeStyle::MapEditor;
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
                                                  "FF0000 ou #FF0000)."),
                                   QStringLiteral("RRGGBB"));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({color, OpacityOption(), ForumOption(), NoNewlineOption()});
    AddTextArgument(parser);
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    if (!parser.isSet(color)) {
        options.Fail(kExitUsage, QStringLiteral("l'option --couleur est nécessaire"));
        return options.Failed();
    }
    const auto value = options.Color(color);
    const auto alpha = value ? options.Alpha(OpacityOption()) : std::nullopt;
    const auto text = alpha ? options.Text() : std::nullopt;
    if (!text) {
        return options.Failed();
    }
    const CodeStyle style = StyleOf(parser);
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
    const QCommandLineOption start({QStringLiteral("d"), QStringLiteral("debut")},
                                   QStringLiteral("Couleur de la première lettre, RRGGBB."),
                                   QStringLiteral("RRGGBB"));
    const QCommandLineOption end({QStringLiteral("e"), QStringLiteral("fin")},
                                 QStringLiteral("Couleur vers laquelle le dégradé avance, "
                                                "RRGGBB (elle-même jamais atteinte)."),
                                 QStringLiteral("RRGGBB"));
    QCommandLineParser& parser = options.Parser();
    parser.addOptions({start, end, OpacityOption(), ForumOption(), NoNewlineOption()});
    AddTextArgument(parser);
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    if (!parser.isSet(start) || !parser.isSet(end)) {
        options.Fail(kExitUsage, QStringLiteral("les options --debut et --fin sont nécessaires"));
        return options.Failed();
    }
    const auto from = options.Color(start);
    const auto to = from ? options.Color(end) : std::nullopt;
    const auto alpha = to ? options.Alpha(OpacityOption()) : std::nullopt;
    const auto text = alpha ? options.Text() : std::nullopt;
    if (!text) {
        return options.Failed();
    }
    const CodeStyle style = StyleOf(parser);
    // Written as it is made: a gradient is a dozen times longer than its text.
    bool written = true;
    WriteGradientText(*from, *to, *text, style, *alpha,
                      [&written](std::string_view piece) { written = written && WriteOut(piece); });
    if (!written) {
        return WriteResult({}); // tells the failure
    }
    return EndLine(options);
}

} // namespace tintomat
