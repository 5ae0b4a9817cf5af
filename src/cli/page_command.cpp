#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "converter/codes_to_html.h"
#include "page/preview_page.h"
#include "platform/files/output_file.h"

#include <QFile>

namespace tintomat {

namespace {

// Converts the text and writes its page as it comes, so that neither the fragment nor the
// page is ever held whole. False when `put` refused a piece.
bool PutPage(std::string_view text, const std::function<bool(std::string_view)>& put)
{
    PageWriter page(put);
    ConversionHooks hooks;
    hooks.putPiece = [&page](std::string_view fragment) { return page.Add(fragment); };
    return page.Start() && ConvertCodesToHtml(text, hooks) && page.Finish();
}

// The page of the text written to `target`: standard output ("-" or none), or a file; the exit
// status.
int WritePage(std::string_view text, const QString& target)
{
    if (target.isEmpty() || target == QLatin1String("-")) {
        if (!PutPage(text, [](std::string_view bytes) { return WriteOut(bytes); })) {
            return WriteResult({}); // tells the failure
        }
        return kExitSuccess;
    }
    // A file is written beside its name and put in its place once whole: a failed run leaves
    // the old file as it was, even when it is the input itself, and a stopped one nothing (the
    // output file sees to it).
    OutputFile file(target);
    PutPage(text, [&file](std::string_view bytes) {
        file.Append(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return true;
    });
    if (const auto error = file.Finish()) {
        TellError(QStringLiteral("%1 : %2").arg(error->path, error->reason));
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

} // namespace

int RunPageCommand(const CommandArguments& command)
{
    CommandOptions options(command.name,
                           QStringLiteral("Écrit la page d'aperçu que « Afficher » ferait du "
                                          "texte, octet pour octet (lol.html)."),
                           command.raw);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("sortie")},
                                    QStringLiteral("Écrit la page dans ce fichier plutôt que sur "
                                                   "la sortie standard (« - ») ; un fichier "
                                                   "n'est remplacé qu'une fois la page écrite, "
                                                   "un périphérique ou un tube est écrit tel "
                                                   "quel."),
                                    QStringLiteral("fichier"));
    QCommandLineParser& parser = options.Parser();
    parser.addOption(output);
    options.AddSingleInputArgument(QStringLiteral("Le texte principal"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    const std::optional<std::string> text = options.ReadSingleInput(true);
    if (!text) {
        return options.Failed();
    }
    return WritePage(*text, parser.value(output));
}

} // namespace tintomat
