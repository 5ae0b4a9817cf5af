#include "mapstrings/map_strings_window.h"
#include "offscreen_window.h"
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>

namespace tintomat::bench {
namespace {

// A table of 8,000 strings, about 1.5 MB, as a big map's.
std::string BigTable()
{
    std::string table;
    for (int i = 1; i <= 8000; ++i) {
        table +=
            "STRING " + std::to_string(i) + "\r\n// Abilities: A" + std::to_string(100 + i % 900) +
            " (Boule de feu), Ubertip (Tooltip - Extended)\r\n{\r\nLance une |cffff0000boule "
            "de feu|r qui inflige |cffffcc00" +
            std::to_string(i) +
            "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes. Recharge : 12 "
            "secondes.\r\n}\r\n\r\n";
    }
    return table;
}

// From the file picked to its list drawn in the window. shown_ms must stay under 300 ms;
// held_mb is the memory the open map holds, which must stay under three times the table's.
void BM_MapStringsShown(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("war3map.wts"));
    const std::string table = BigTable();
    std::ofstream(path.toStdString(), std::ios::binary) << table;
    double total = 0;
    double held = 0;
    for (auto _ : state) {
        Form1 window(std::make_unique<SilentDialogs>());
        window.show();
        QApplication::processEvents();
        const auto before = mallinfo2().uordblks + mallinfo2().hblkhd;
        QElapsedTimer timer;
        timer.start();
        window.MapStrings()->OpenMap(path);
        window.MapStrings()->View()->repaint();
        total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        held += static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before) / 1e6;
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["shown_ms"] = total / rounds;
    state.counters["held_mb"] = held / rounds;
    state.counters["table_mb"] = static_cast<double>(table.size()) / 1e6;
}

BENCHMARK(BM_MapStringsShown)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list sorted by the visible text, and by size: sorted_ms per sort, which must not keep
// the user waiting.
void BM_MapStringsSorted(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("war3map.wts"));
    std::ofstream(path.toStdString(), std::ios::binary) << BigTable();
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    window.MapStrings()->OpenMap(path);
    QTableView* view = window.MapStrings()->View();
    int column = 0;
    for (auto _ : state) {
        view->sortByColumn(static_cast<int>(state.range(0)),
                           column++ % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        view->repaint();
    }
}
BENCHMARK(BM_MapStringsSorted)->Arg(6)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
} // namespace tintomat::bench
