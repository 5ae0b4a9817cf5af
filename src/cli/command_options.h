#pragma once

#include "cli_io.h"
#include "colorcode/color_value.h"
#include "colorcode/given_values.h"
#include "gamerules/text_kinds.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace tintomat {

// One command's parser: its description, "--help", and the checks of the values the commands
// share. Every reader returns nothing after a failure, which it has recorded.
class CommandOptions
{
public:
    // `raw` holds the command's arguments as the bytes they came as, so that a text passes
    // through unchanged whatever its encoding.
    CommandOptions(const QString& name, const QString& description, std::vector<std::string> raw);

    QCommandLineParser& Parser() { return parser_; }
    // Parses the command's arguments (the first being the command's name). The exit status
    // when the command ends here: after "--help" (written), or an unknown option or a missing
    // value (told); nothing when it goes on.
    std::optional<int> ParseOrEnd(const QStringList& arguments);
    // The same for a command that takes no positional argument: one given is a usage error
    // (told).
    std::optional<int> ParseAloneOrEnd(const QStringList& arguments);

    // A color RRGGBB, with or without "#".
    std::optional<ColorValue> Color(const QCommandLineOption& option);
    std::optional<ColorValue> ColorOf(const QString& given);
    // The kind of text an option names (its default when not given).
    std::optional<TextKind> Kind(const QCommandLineOption& option);
    // The alpha digits of a percentage of opacity from 0 to 100.
    std::optional<std::string> Alpha(const QCommandLineOption& option);
    // The text: the remaining arguments joined by spaces, or standard input without its final
    // line end when there are none or the only one is "-".
    std::optional<std::string> Text();

    // Declares the one input that SingleInput names, `what` naming its text in the help.
    void AddSingleInputArgument(const QString& what);
    // The one input the remaining arguments name: a file, or standard input ("-") when there
    // is none or it is "-".
    std::optional<QString> SingleInput();
    // The text of that input, whole: as the map will hold it with `asTheMapHolds`, else
    // without a leading byte order mark only.
    std::optional<std::string> ReadSingleInput(bool asTheMapHolds);

    bool Fail(ExitStatus status, const QString& message);
    bool Fail(const CommandFailure& failure);
    // The value read, or nothing with its refusal recorded as a usage failure.
    template <class Value> std::optional<Value> Accept(Given<Value> given)
    {
        if (!given) {
            Fail(kExitUsage, QString::fromStdString(given.refusal().reason));
            return std::nullopt;
        }
        return std::move(*given);
    }
    // Tells the recorded failure; its exit status.
    int Failed() const;

private:
    QCommandLineParser parser_;
    QString name_;
    std::vector<std::string> raw_;
    CommandFailure failure_{kExitSuccess, {}};
    QString hint_; // told behind the failure
};

// What the help of a command that takes a text says of a text that starts with "-".
QString DashHint();

// "-h, --help", described in French (Qt's own adds its options for developers).
QCommandLineOption HelpOption();

// The help of a parser, its usage line naming the program as `name`.
// It ends with an example of the command and the line for reporting a fault.
QString HelpText(const QCommandLineParser& parser, const QString& name);
QString FaultReportLine();

// The common options of the snippet commands.
QCommandLineOption OpacityOption();
QCommandLineOption ForumOption();
QCommandLineOption NoNewlineOption();

// The options of the commands that list problems: the least level listed, and whether any
// listed fails.
QCommandLineOption LeastLevelOption();
QCommandLineOption StrictOption();
// The level --niveau names; nothing, told on standard error, when it names none.
std::optional<ProblemLevel> LeastLevel(const QCommandLineParser& parser);

} // namespace tintomat
