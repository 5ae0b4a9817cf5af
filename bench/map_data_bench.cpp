// A big map folder read whole, as the command line and the window read it: a table of 8,000
// strings, object data of 3,000 modifications, a 3 MB script and the map's info. checked_ms (the
// command line's `verifier`, the program started and ended) must stay under 300 ms; shown_ms
// (from the folder picked to the window's list drawn) under 500 ms; saved_ms (an inline string
// replaced in a 1 MB object file by `chaines --remplacer`, the program started and ended) under
// 50 ms.
#include "big_map_files.h"
#include "mapstrings/map_strings_window.h"
#include "offscreen_window.h"
#include "platform/maps/map_data.h"
#include "platform/maps/map_member.h"
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tintomat::bench {
namespace {

void Write(const QString& path, const std::string& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// A map folder of the big map's files; `inlineBytes` pads the object data's inline tips.
void MakeFolder(const QTemporaryDir& folder, std::size_t inlineBytes)
{
    Write(folder.filePath(QStringLiteral("war3map.wts")), BigMapTable(8000));
    Write(folder.filePath(QStringLiteral("war3map.w3a")), BigMapAbilities(3000, inlineBytes));
    Write(folder.filePath(QStringLiteral("war3map.j")), BigMapScript(3 * 1024 * 1024));
    Write(folder.filePath(QStringLiteral("war3map.w3i")), BigMapInfo());
}

// The milliseconds the built program takes, from its start to its end, its output thrown away.
double RunMs(const std::vector<std::string>& arguments)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> argv{const_cast<char*>(TINTOMAT_EXECUTABLE)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(TINTOMAT_EXECUTABLE, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_MapFolderCheckedFromTheCommandLine(benchmark::State& state)
{
    QTemporaryDir folder;
    MakeFolder(folder, 40);
    double total = 0;
    for (auto _ : state) {
        total += RunMs({"verifier", "--niveau", "remarque", folder.path().toStdString()});
    }
    state.counters["checked_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapFolderCheckedFromTheCommandLine)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MapFolderShownInTheWindow(benchmark::State& state)
{
    QTemporaryDir folder;
    MakeFolder(folder, 40);
    double total = 0;
    for (auto _ : state) {
        Form1 window(std::make_unique<SilentDialogs>());
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.MapStrings()->OpenMap(folder.path());
        window.MapStrings()->View()->repaint();
        total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["shown_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapFolderShownInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InlineStringSavedInAMegabyteObjectFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string abilities = BigMapAbilities(3000, 990);
    Write(folder.filePath(QStringLiteral("war3map.wts")), "STRING 1\r\n{\r\nun\r\n}\r\n");
    Write(folder.filePath(QStringLiteral("war3map.w3a")), abilities);
    const QString text = folder.filePath(QStringLiteral("neuf.txt"));
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        Write(text, "Frappe |cff00ff00" + std::to_string(round++) + "|r fois.");
        total += RunMs({"chaines", "--remplacer", "war3map.w3a:A100:Tip:4",
                        folder.path().toStdString(), text.toStdString()});
    }
    state.counters["saved_ms"] = total / static_cast<double>(state.iterations());
    state.counters["file_mb"] = static_cast<double>(abilities.size()) / 1e6;
}
BENCHMARK(BM_InlineStringSavedInAMegabyteObjectFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same save within the program: the object file read, the string edited, the file written
// beside the original, flushed and renamed over it.
void BM_InlineStringSavedInProcess(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string abilities = BigMapAbilities(3000, 990);
    Write(folder.filePath(QStringLiteral("war3map.w3a")), abilities);
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<MapFolderData> data = ReadMapFolderData(folder.path());
        ObjectData& objects = data->objects.front();
        benchmark::DoNotOptimize(
            objects.Edit(data->uses.Uses()[4].place.modification,
                         "Frappe |cff00ff00" + std::to_string(round++) + "|r fois."));
        benchmark::DoNotOptimize(
            WriteMapMember(folder.path(), "war3map.w3a", objects.Written(), nullptr));
        total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["saved_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InlineStringSavedInProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace tintomat::bench
