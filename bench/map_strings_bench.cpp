#include "made_up_table.h"
#include "mapstrings/map_strings_window.h"
#include "offscreen_window.h"
#include "window/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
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

// A map folder of as many strings, its French translation beside.
struct TranslatedMap
{
    explicit TranslatedMap(std::size_t strings)
    {
        const std::string table = MadeUpTable(strings);
        std::ofstream(folder.filePath(QStringLiteral("war3map.wts")).toStdString(),
                      std::ios::binary)
            << table;
        QDir(folder.path()).mkpath(QStringLiteral("_Locales/frFR.w3mod"));
        std::ofstream(
            folder.filePath(QStringLiteral("_Locales/frFR.w3mod/war3map.wts")).toStdString(),
            std::ios::binary)
            << TranslatedTable(table);
    }
    QString Path() const { return folder.path(); }

    QTemporaryDir folder;
};

// "Comparer avec…" on a map of 8,000 and 56,000 strings: from the translation picked to the
// list drawn beside it.
void BM_MapStringsCompared(benchmark::State& state)
{
    const TranslatedMap map(static_cast<std::size_t>(state.range(0)));
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    window.MapStrings()->OpenMap(map.Path());
    for (auto _ : state) {
        window.MapStrings()->CompareWith(map.Path(), QStringLiteral("frFR"));
        window.MapStrings()->View()->repaint();
    }
}
BENCHMARK(BM_MapStringsCompared)
    ->Arg(8000)
    ->Arg(56000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One key typed in the search, with a translation beside (1) or without (0), until the list
// is drawn again: the rows found among 8,000 and 56,000.
void BM_MapStringsSearchKey(benchmark::State& state)
{
    const TranslatedMap map(static_cast<std::size_t>(state.range(0)));
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    window.MapStrings()->OpenMap(map.Path());
    if (state.range(1) != 0) {
        window.MapStrings()->CompareWith(map.Path(), QStringLiteral("frFR"));
    }
    auto* search = window.MapStrings()->findChild<QLineEdit*>(QStringLiteral("ChainesRecherche"));
    const QString typed = QStringLiteral("points 4");
    int key = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (key == 0) {
            search->clear();
            QApplication::processEvents();
        }
        state.ResumeTiming();
        QTest::keyClicks(search, typed.mid(key, 1));
        window.MapStrings()->View()->repaint();
        key = (key + 1) % static_cast<int>(typed.size());
    }
}
BENCHMARK(BM_MapStringsSearchKey)
    ->Args({8000, 0})
    ->Args({56000, 0})
    ->Args({56000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(16);

// A sort with a translation beside, by the number, the visible text and the translation's.
void BM_MapStringsSortedTranslated(benchmark::State& state)
{
    const TranslatedMap map(56000);
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    window.MapStrings()->OpenMap(map.Path());
    window.MapStrings()->CompareWith(map.Path(), QStringLiteral("frFR"));
    QTableView* view = window.MapStrings()->View();
    int round = 0;
    for (auto _ : state) {
        view->sortByColumn(static_cast<int>(state.range(0)),
                           round++ % 2 == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
        view->repaint();
    }
}
BENCHMARK(BM_MapStringsSortedTranslated)
    ->Arg(0)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace tintomat::bench
