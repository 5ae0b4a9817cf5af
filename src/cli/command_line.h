#pragma once

namespace tintomat {

// The program run with arguments: the snippets, the page and the checks for scripts, with no
// window and no display.
int RunCommandLine(int argc, char** argv);

} // namespace tintomat
