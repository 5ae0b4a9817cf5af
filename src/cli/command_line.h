#pragma once

#include <QString>
#include <optional>

namespace tintomat {

// The program run with arguments: the snippets, the page and the checks for scripts, with no
// window and no display.
int RunCommandLine(int argc, char** argv);

// Whether the arguments are the window's: none, or only Qt's own options ("-style fusion",
// "-reverse", …), which the window's application takes, and maybe a map for it.
bool ArgumentsForTheWindow(int argc, char** argv);

// The map the window opens on ("tintomat carte.w3x", as a file manager starts it): one
// argument beside Qt's options that names a .w3x, .w3m or .wts, or a folder, and no command.
std::optional<QString> MapForTheWindow(int argc, char** argv);

} // namespace tintomat
