#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace tintomat {

// One command of the command line: `raw` holds its arguments as they came, behind the
// command's name. Each returns the program's exit status.
struct CommandArguments
{
    QString name;                 // "tintomat couleur", as the help shows it
    QStringList arguments;        // the name first, as the parser wants them
    std::vector<std::string> raw; // the arguments behind the name, as bytes
};

int RunColorCommand(const CommandArguments& command);
int RunGradientCommand(const CommandArguments& command);
int RunPageCommand(const CommandArguments& command);
int RunCheckCommand(const CommandArguments& command);
int RunPreviewCommand(const CommandArguments& command);
int RunStripCommand(const CommandArguments& command);
int RunPlayersCommand(const CommandArguments& command);
int RunStringsCommand(const CommandArguments& command);
int RunColorNamesCommand(const CommandArguments& command);
int RunPresetsCommand(const CommandArguments& command);
int RunCompareCommand(const CommandArguments& command);
int RunLevelsCommand(const CommandArguments& command);

} // namespace tintomat
