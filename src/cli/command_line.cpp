/*
 * Turns the program's arguments into either a command run in the console or a yes/no on whether
 * they belong to the window. One table of commands feeds the help list, the dispatch and the test
 * that keeps a command's name from being taken for a map. On the command path, a first parser
 * handles the options placed before the command, and everything behind the name goes untouched to
 * that command's function, whose exit status passes through the last output step. The two window
 * functions only read argv and build no application object, so they can be called before one
 * exists.
 */
#include "command_line.h"

#include "cli_io.h"
#include "command_options.h"
#include "commands.h"
#include "platform/session/french_translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <string_view>

namespace tintomat {

namespace {

struct Command
{
    const char* name;
    const char* summary;
    int (*run)(const CommandArguments&);
};

// Each row spells out Command so that the array's element type and size are deduced. The order
// here is the order of the help's list.
constexpr std::array kCommands = {
    Command{"couleur", "un texte dans une couleur", &RunColorCommand},
    Command{"degrade", "un texte en dégradé, une couleur par lettre", &RunGradientCommand},
    Command{"page", "la page d'aperçu lol.html d'un texte", &RunPageCommand},
    Command{"verifier", "ce que le jeu signalerait dans un texte", &RunCheckCommand},
    Command{"apercu", "le texte comme le jeu l'affiche", &RunPreviewCommand},
    Command{"retirer", "un texte sans ses codes de couleur", &RunStripCommand},
    Command{"joueurs", "les 24 couleurs de joueur", &RunPlayersCommand},
    Command{"couleurs", "les noms de couleur que les options prennent", &RunColorNamesCommand},
    Command{"prereglages", "les préréglages de dégradé", &RunPresetsCommand},
    Command{"chaines", "les chaînes d'une carte : liste, texte, remplacement", &RunStringsCommand},
    Command{"comparer", "une traduction de la carte vérifiée contre sa source", &RunCompareCommand},
    Command{"niveaux", "les infobulles d'un objet niveau par niveau, valeurs comprises",
            &RunLevelsCommand},
};

QString Description()
{
    QString text = QStringLiteral(
        "Compose du texte coloré pour Warcraft III et les forums.\n"
        "Sans argument, ouvre la fenêtre. Avec une commande, travaille sans fenêtre :\n\n");
    // The names are padded to 11 characters, the length of "prereglages", so that the summaries
    // line up; a longer name would push its own summary out of the column.
    for (const Command& command : kCommands) {
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromUtf8(command.name).leftJustified(11),
                         QString::fromUtf8(command.summary));
    }
    return text + QStringLiteral("\n« tintomat COMMANDE --help » décrit chaque commande.");
}

int RunCommand(int argc, char** argv)
{
    // Qt Core alone: nothing here needs a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tintomat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOMAT_VERSION));
    UseQtFrenchTranslations(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(Description());
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version du programme."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(
        QStringLiteral("commande"),
        QStringLiteral("couleur, degrade, page, verifier, apercu, retirer, joueurs, couleurs, "
                       "prereglages, chaines ou comparer."));
    // What follows the command is the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QStringList arguments = QCoreApplication::arguments();
    // Unlike process(), parse() neither prints nor exits by itself, so the error text and the exit
    // status stay under this function's control.
    if (!parser.parse(arguments)) {
        TellError(parser.errorText());
        TellError(QStringLiteral("« tintomat --help » donne la liste des commandes."));
        return kExitUsage;
    }
    // Tested before the help: with both "-v" and "-h" given, only the version is written.
    if (parser.isSet(version)) {
        return WriteResult(QStringLiteral("tintomat %1\nLicence MIT : vous pouvez le modifier et "
                                          "le redistribuer. Il n'y a AUCUNE GARANTIE.\n")
                               .arg(QCoreApplication::applicationVersion())
                               .toStdString());
    }
    if (parser.isSet(help)) {
        return WriteResult(HelpText(parser, QStringLiteral("tintomat")).toStdString());
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        // "tintomat --": no command is a usage error, told where errors go.
        TellError(QStringLiteral("une commande est nécessaire"));
        const QByteArray usage = HelpText(parser, QStringLiteral("tintomat")).toUtf8();
        std::fwrite(usage.constData(), 1, static_cast<std::size_t>(usage.size()), stderr);
        return kExitUsage;
    }
    const QString name = positional.first();
    for (const Command& command : kCommands) {
        // A linear search by exact, case-sensitive name; the Latin-1 view is enough because the
        // names in the table are plain ASCII.
        if (name != QLatin1String(command.name)) {
            continue;
        }
        CommandArguments given;
        given.name = QStringLiteral("tintomat %1").arg(name);
        // The command's parser skips the first element as a program name, so the full name stands
        // there: "tintomat couleur --help" becomes {"tintomat couleur", "--help"}.
        given.arguments = QStringList{given.name} + positional.mid(1);
        // The raw bytes behind the command's name.
        int at = 1;
        // Decoding each argument as local 8-bit only serves the comparison. The options allowed
        // before the command take no value, so the first argument equal to the name is the command
        // itself.
        while (at < argc && QString::fromLocal8Bit(argv[at]) != name) {
            ++at;
        }
        // The first increment steps over the name: for "tintomat -- couleur rouge", the search
        // stops at 2 and raw receives only "rouge".
        for (++at; at < argc; ++at) {
            given.raw.emplace_back(argv[at]);
        }
        return command.run(given);
    }
    TellError(QStringLiteral("commande inconnue : « %1 »").arg(name));
    TellError(QStringLiteral("« tintomat --help » donne la liste des commandes."));
    return kExitUsage;
}

// Qt's own options for a window: those followed by a value, and those that stand alone.
constexpr std::array kQtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "name"};
constexpr std::array kQtOptionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Taking the name as a string_view makes the search compare characters; two const char* would
// compare addresses.
template <std::size_t N> bool Names(const std::array<const char*, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::optional<QString> MapForTheWindow(int argc, char** argv)
{
    std::optional<QString> map;
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument.size() >= 2 && argument[0] == '-' && argument != "--") {
            // Qt's own: its value, when it takes one apart, is no map.
            const std::string_view option = argument.substr(argument.starts_with("--") ? 2 : 1);
            // "-style fusion carte.w3x" steps over "fusion" and goes on to the map.
            // "-style=fusion" matches no entry whole, so nothing more is skipped.
            at += Names(kQtOptionsWithValue, option) ? 1 : 0;
            continue;
        }
        if (map) {
            return std::nullopt; // one map at a time
        }
        const QString path = QString::fromLocal8Bit(argv[at]);
        const QFileInfo info(path);
        const QString suffix = info.suffix().toLower();
        // A command's name is never a map, though a folder of that name may stand here.
        const bool command = std::any_of(kCommands.begin(), kCommands.end(),
                                         [&](const Command& c) { return argument == c.name; });
        // Only the bare name counts as a command: "page" is refused even if such a folder exists,
        // while "./page" can name the folder. The suffix was lowered, so "CARTE.W3X" passes; a
        // file's existence is not tested here.
        if (command || !(info.isDir() || suffix == QLatin1String("w3x") ||
                         suffix == QLatin1String("w3m") || suffix == QLatin1String("wts"))) {
            return std::nullopt;
        }
        map = path;
    }
    return map;
}

bool ArgumentsForTheWindow(int argc, char** argv)
{
    const bool mapGiven = MapForTheWindow(argc, argv).has_value();
    for (int at = 1; at < argc; ++at) {
        std::string_view argument = argv[at];
        // A map was found, so the scan above has already established that the one argument outside
        // the options is that map.
        if (mapGiven && (argument.size() < 2 || argument[0] != '-')) {
            continue;
        }
        if (argument.size() < 2 || argument[0] != '-' || argument == "--") {
            return false;
        }
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        // An option that stands alone must come without "=": "-reverse" passes, "-reverse=1" falls
        // through to the next test and is refused.
        if (Names(kQtOptionsAlone, name) && equals == std::string_view::npos) {
            continue;
        }
        if (!Names(kQtOptionsWithValue, name)) {
            return false;
        }
        // Without "=", the value is the next argument, consumed here whatever it looks like;
        // "-style" in last place has none, so the arguments are not the window's.
        if (equals == std::string_view::npos && ++at >= argc) {
            return false;
        }
    }
    return true;
}

int RunCommandLine(int argc, char** argv)
{
    try {
        // The last output step also runs inside the try, so running out of memory there ends with
        // the same message and status.
        return FinishOutput(RunCommand(argc, argv));
    } catch (const std::bad_alloc&) {
        // Told without asking for more memory.
        static constexpr std::string_view kMessage =
            "tintomat: mémoire insuffisante : le système n'a pas donné assez de mémoire pour "
            "ce texte, la commande s'arrête\n";
        std::fwrite(kMessage.data(), 1, kMessage.size(), stderr);
        return kExitOutOfMemory;
    }
}

} // namespace tintomat
