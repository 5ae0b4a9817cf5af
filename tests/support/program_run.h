#pragma once

// The built program run as a script runs it, with no display: arguments, standard input,
// standard output and error, exit status.
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tintomat::test {

struct Outcome
{
    std::string out;
    std::string err;
    int status = -1; // 128 + the signal's number when one ended it
};

// `inChild` runs in the child just before the program starts, its streams in place.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input = {}, const std::function<void()>& inChild = {});

// The program started with its outputs thrown away, not waited for.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::function<void()>& inChild = {});

// The status a started program ended with, as Outcome tells it.
int WaitForProgram(pid_t child);

// In a child whose streams are in place: becomes the program, with no display.
[[noreturn]] void ExecProgram(const std::string& program,
                              const std::vector<std::string>& arguments);

// Everything left to read from `fd`, until its end.
std::string ReadAll(int fd);

} // namespace tintomat::test
