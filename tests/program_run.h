// The built program run as a script runs it: arguments, standard input, standard output and
// error, exit status; with no display at all. TINTOMAT_EXECUTABLE names it.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat {

struct Outcome
{
    std::string out;
    std::string err;
    int status = -1;
};

inline std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

// In a child: becomes the program, run with `arguments`.
[[noreturn]] inline void ExecProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(TINTOMAT_EXECUTABLE)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // A program that never ends fails its test instead of holding up the run.
    alarm(60);
    execv(TINTOMAT_EXECUTABLE, argv.data());
    _exit(127);
}

// Runs the program with no display: a window, or any use of Qt's GUI platform, would fail.
// `inChild` runs in the child just before the program starts, its streams in place.
inline Outcome RunProgram(const std::vector<std::string>& arguments, const std::string& input = {},
                          const std::function<void()>& inChild = {})
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
        if (inChild) {
            inChild();
        }
        ExecProgram(arguments);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // Small inputs fit the pipe: written before the outputs are read.
    [[maybe_unused]] const ssize_t written = write(in[1], input.data(), input.size());
    close(in[1]);
    Outcome outcome;
    outcome.out = ReadAll(out[0]);
    outcome.err = ReadAll(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

} // namespace tintomat
