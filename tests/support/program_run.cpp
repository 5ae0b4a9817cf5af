/*
 * Runs a program in a forked child and reports how it ended. RunProgram joins three pipes to the
 * child's standard streams, writes the input, drains both outputs, then collects the status;
 * StartProgram only forks and leaves the pid for WaitForProgram. Both children end in ExecProgram,
 * which never returns.
 */
#include "program_run.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintomat::test {

std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    // Zero at the end and -1 on an error both stop the loop; a pipe's end comes only once every
    // copy of its write end is closed.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

[[noreturn]] void ExecProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    // Points into the caller's strings, so they must outlive the execv call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "no-such-platform", 1);
    // A program that never ends fails its test instead of holding up the run.
    alarm(60);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
    // from the test.
    _exit(127);
}

Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& input, const std::function<void()>& inChild)
{
    // Standard streams the test itself runs without would be taken by the pipes: held first.
    int spare = open("/dev/null", O_RDWR);
    while (spare >= 0 && spare <= 2) {
        spare = open("/dev/null", O_RDWR);
    }
    if (spare >= 0) {
        close(spare);
    }
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // With its own copy of in[1] left open, the child would never see the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        if (inChild) {
            inChild();
        }
        ExecProgram(program, arguments);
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
    // Waited for after the reads, since a child blocked on a full pipe could not end.
    outcome.status = WaitForProgram(child);
    return outcome;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::function<void()>& inChild)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (inChild) {
            inChild();
        }
        ExecProgram(program, arguments);
    }
    return child;
}

int WaitForProgram(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    // An exit code of 3 stays 3; the alarm's SIGALRM, 14 on Linux, gives 142.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace tintomat::test
