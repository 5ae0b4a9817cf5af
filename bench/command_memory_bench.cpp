// Each command of the program run as a script runs it, on a file of 1 and 16 MiB: its peak
// memory (the kernel's count of resident pages at their highest) per byte of the input. The
// commands that only read go on an endless input for a while too, their peak in bytes.
// And `verifier` on map string tables, its peak per byte of the table. TINTOMAT names another
// build of the program to measure beside this one.
#include "bench_texts.h"
#include "made_up_table.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat::bench {
namespace {

std::string Program()
{
    const char* other = std::getenv("TINTOMAT");
    return other && *other ? other : TINTOMAT_EXECUTABLE;
}

// The peak resident size in bytes of the program run with `arguments`, its standard input
// `input`, its output thrown away; killed after `seconds` when it has not ended by then.
long PeakBytes(const std::vector<std::string>& arguments, const char* input, unsigned seconds)
{
    const std::string program = Program();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input, O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (seconds > 0) {
        for (unsigned tenth = 0; tenth < seconds * 10; ++tenth) {
            if (wait4(child, &status, WNOHANG, &usage) == child) {
                return usage.ru_maxrss * 1024L;
            }
            usleep(100000);
        }
        kill(child, SIGKILL);
    }
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss * 1024L;
}

struct Command
{
    const char* name;
    std::vector<std::string> arguments;
};

const Command kCommands[] = {
    {"couleur", {"couleur", "-c", "FF0000"}},
    {"degrade", {"degrade", "-d", "FF0000", "-e", "0000FF"}},
    {"degrade -f", {"degrade", "-f", "-d", "FF0000", "-e", "0000FF"}},
    {"page", {"page"}},
    {"verifier", {"verifier"}},
    {"apercu", {"apercu", "-c", "toujours"}},
};

// What the program holds before it reads anything: its libraries, Qt's start.
long Baseline()
{
    return PeakBytes({"--version"}, "/dev/null", 0);
}

void BM_PeakMemoryPerInputByte(benchmark::State& state)
{
    const Command& command = kCommands[state.range(0)];
    const auto kind = static_cast<TextKind>(state.range(1));
    const auto size = static_cast<std::size_t>(state.range(2));
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tintomat-bench-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream(file, std::ios::binary) << MakeText(kind, size);
    }
    long peak = 0;
    for (auto _ : state) {
        peak = PeakBytes(command.arguments, file.c_str(), 0);
    }
    std::filesystem::remove(file);
    state.SetLabel(std::string(command.name) + ", " + TextKindName(kind));
    state.counters["peak_per_input_byte"] = static_cast<double>(peak) / static_cast<double>(size);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["growth_per_input_byte"] =
        static_cast<double>(peak - Baseline()) / static_cast<double>(size);
}

void CommandsKindsSizes(benchmark::internal::Benchmark* bench)
{
    for (int command = 0; command < static_cast<int>(std::size(kCommands)); ++command) {
        for (TextKind kind : {TextKind::Typical, TextKind::OpenOnly}) {
            for (int64_t size : {int64_t{1} << 20, int64_t{16} << 20}) {
                bench->Args({command, static_cast<int64_t>(kind), size});
            }
        }
    }
}

BENCHMARK(BM_PeakMemoryPerInputByte)
    ->Apply(CommandsKindsSizes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// An input that never ends, read for three seconds.
void BM_PeakMemoryOnAnEndlessInput(benchmark::State& state)
{
    const Command& command = kCommands[state.range(0)];
    long peak = 0;
    for (auto _ : state) {
        peak = PeakBytes(command.arguments, "/dev/zero", 3);
    }
    state.SetLabel(std::string(command.name) + ", /dev/zero");
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}

BENCHMARK(BM_PeakMemoryOnAnEndlessInput)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// `verifier` on a map's string table of 8,000, 56,000 and 215,000 strings (1.5, 11 and 41 MiB):
// its peak beyond its own on a table of one string, per byte of the table, which it holds whole.
// The table is written and let go of before the program starts: a child's peak counts what its
// parent held when it was forked.
void BM_TablePeakMemoryPerTableByte(benchmark::State& state)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tintomat-bench-" + std::to_string(getpid()) + "-war3map.wts");
    const auto peakOn = [&file](std::size_t strings) {
        std::ofstream(file, std::ios::binary) << MadeUpTable(strings);
        return PeakBytes({"verifier", file.string()}, "/dev/null", 0);
    };
    const long own = peakOn(1);
    long peak = 0;
    for (auto _ : state) {
        peak = peakOn(static_cast<std::size_t>(state.range(0)));
    }
    const auto size = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["table_MiB"] = size / (1 << 20);
    state.counters["growth_per_table_byte"] = static_cast<double>(peak - own) / size;
}

BENCHMARK(BM_TablePeakMemoryPerTableByte)
    ->Arg(8000)
    ->Arg(56000)
    ->Arg(215000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
