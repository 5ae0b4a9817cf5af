#pragma once

namespace tintomat {

// What the command line's exit status says.
enum ExitStatus : int
{
    kExitSuccess = 0,
    kExitProblemsFound = 1, // "verifier": the game would show problems
    kExitUsage = 2,         // bad options or values
    kExitCannotRead = 3,    // a file or standard input could not be read
    kExitCannotWrite = 4,   // the output could not be written
};

} // namespace tintomat
