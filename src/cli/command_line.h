#pragma once

namespace tintomat {

// The program run with arguments: the snippets, the page and the checks for scripts, with no
// window and no display.
int RunCommandLine(int argc, char** argv);

// Whether the arguments are the window's: none, or only Qt's own options ("-style fusion",
// "-reverse", …), which the window's application takes.
bool ArgumentsForTheWindow(int argc, char** argv);

} // namespace tintomat
