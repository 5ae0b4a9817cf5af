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
    // 5: the window could not start (no display)
    kExitOutOfMemory = 6, // the system gave too little memory for the text
};

} // namespace tintomat
