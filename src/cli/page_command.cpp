#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "converter/codes_to_html.h"
#include "page/preview_page.h"
#include "platform/files/file_error.h"

#include <QFile>
#include <cstdio>

namespace tintomat {

namespace {

// The main text box holds its line ends as CR LF, whatever a pasted text had.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            out += '\r';
        }
        out += text[at];
    }
    return out;
}

// Writes the page piece by piece, so that the encoded page is never held whole.
bool WritePage(std::FILE* out, std::string_view fragment)
{
    constexpr std::size_t kPiece = 1 << 20;
    const bool put = PutPageInPieces(fragment, kPiece, [out](std::string_view bytes) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    });
    return put && std::fflush(out) == 0;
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
                                                   "la sortie standard."),
                                    QStringLiteral("fichier"));
    QCommandLineParser& parser = options.Parser();
    parser.addOption(output);
    options.AddSingleInputArgument(QStringLiteral("Le texte principal"));
    if (const auto ended = options.ParseOrEnd(command.arguments)) {
        return *ended;
    }
    std::optional<std::string> text = options.SingleInput();
    if (!text) {
        return options.Failed();
    }
    *text = WithCrLf(*text);
    const std::optional<std::string> fragment = ConvertCodesToHtml(*text, {});
    text.reset();

    std::FILE* out = stdout;
    const QString target = parser.value(output);
    if (!target.isEmpty() && target != QLatin1String("-")) {
        out = std::fopen(QFile::encodeName(target).constData(), "wb");
        if (out == nullptr) {
            TellError(QStringLiteral("%1 : %2").arg(target, FrenchReason(errno)));
            return kExitCannotWrite;
        }
    }
    const bool written = WritePage(out, *fragment);
    const bool closed = out == stdout || std::fclose(out) == 0;
    if (!written || !closed) {
        TellError(QStringLiteral("%1 : écriture impossible")
                      .arg(out == stdout ? QStringLiteral("sortie standard") : target));
        return kExitCannotWrite;
    }
    return kExitSuccess;
}

} // namespace tintomat
