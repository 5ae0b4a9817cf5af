// The commands that pair a map's table with a translation, run as a script runs them, on maps
// of 8,000, 56,000 and 200,000 strings: `comparer`, `chaines --exporter-po --langue` beside
// gettext's msgcat over the PO file it writes, and `chaines --importer-po` beside msgfmt over
// that file. Whole processes, their start included. TINTOMAT names another build to measure.
#include "made_up_table.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat::bench {
namespace {

namespace fs = std::filesystem;

std::string Program()
{
    const char* other = std::getenv("TINTOMAT");
    return other && *other ? other : TINTOMAT_EXECUTABLE;
}

// The seconds `argv` takes from its start to its end, its output thrown away.
double Seconds(const std::vector<std::string>& arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A map folder of `strings` strings with its French translation, and a PO file of both.
struct MadeUpMap
{
    explicit MadeUpMap(std::size_t strings)
        : folder(fs::temp_directory_path() /
                 ("tintomat-bench-" + std::to_string(getpid()) + "-" + std::to_string(strings)))
    {
        fs::create_directories(folder / "_Locales" / "frFR.w3mod");
        const std::string table = MadeUpTable(strings);
        std::ofstream(folder / "war3map.wts", std::ios::binary) << table;
        WriteTranslation(TranslatedTable(table));
        Seconds({Program(), "chaines", folder.string(), "--exporter-po", po().string(), "--langue",
                 "frFR"});
    }
    ~MadeUpMap() { fs::remove_all(folder); }
    MadeUpMap(const MadeUpMap&) = delete;
    MadeUpMap& operator=(const MadeUpMap&) = delete;

    void WriteTranslation(const std::string& table) const
    {
        std::ofstream(folder / "_Locales" / "frFR.w3mod" / "war3map.wts", std::ios::binary)
            << table;
    }
    fs::path po() const { return folder / "table.po"; }

    fs::path folder;
};

enum Command
{
    Compare,
    ExportPo,
    Msgcat,
    ImportPo,
    Msgfmt,
};

void BM_TableCommand(benchmark::State& state)
{
    const auto command = static_cast<Command>(state.range(0));
    const MadeUpMap map(static_cast<std::size_t>(state.range(1)));
    const std::string folder = map.folder.string();
    const std::string untranslated = MadeUpTable(static_cast<std::size_t>(state.range(1)));
    static constexpr const char* kNames[] = {"comparer", "exporter-po --langue", "msgcat",
                                             "importer-po", "msgfmt"};
    for (auto _ : state) {
        double seconds = 0;
        switch (command) {
        case Compare:
            seconds = Seconds({Program(), "comparer", folder, "--langue", "frFR"});
            break;
        case ExportPo:
            seconds = Seconds({Program(), "chaines", folder, "--exporter-po",
                               (map.folder / "out.po").string(), "--langue", "frFR"});
            break;
        case Msgcat:
            seconds =
                Seconds({"msgcat", map.po().string(), "-o", (map.folder / "out.po").string()});
            break;
        case ImportPo:
            // Every translation written anew into a table that holds the source's texts.
            state.PauseTiming();
            map.WriteTranslation(untranslated);
            state.ResumeTiming();
            seconds = Seconds({Program(), "chaines", folder, "--importer-po", map.po().string(),
                               "--langue", "frFR"});
            break;
        case Msgfmt:
            seconds =
                Seconds({"msgfmt", map.po().string(), "-o", (map.folder / "out.mo").string()});
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(kNames[command]);
}

void CommandsAndSizes(benchmark::internal::Benchmark* bench)
{
    for (int command = Compare; command <= Msgfmt; ++command) {
        for (int64_t strings : {8000, 56000, 200000}) {
            bench->Args({command, strings});
        }
    }
}

BENCHMARK(BM_TableCommand)
    ->Apply(CommandsAndSizes)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench

BENCHMARK_MAIN();
