#include "bench_texts.h"
#include "converter/codes_to_html.h"
#include "offscreen_window.h"
#include "page/preview_page.h"
#include "pageview/html_view.h"
#include "textbox/text_box.h"
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace tintomat::bench {
namespace {

// The kinds of main text a render meets: coded text in lines, one long line, and markup that
// Qt's reader finds hard (elements that are never closed).
enum class MainKind
{
    CodedLines,
    OneLongLine,
    UnclosedMarkup,
    OtherMarkup, // a page Qt's reader reads whole: one element open over all of it
};

const char* MainKindName(MainKind kind)
{
    switch (kind) {
    case MainKind::CodedLines:
        return "coded lines";
    case MainKind::OneLongLine:
        return "one long line";
    case MainKind::UnclosedMarkup:
        return "unclosed markup";
    case MainKind::OtherMarkup:
        return "other markup, read whole";
    }
    return "?";
}

std::string MainText(MainKind kind, std::size_t size)
{
    std::string piece;
    switch (kind) {
    case MainKind::CodedLines:
        piece = "|cFF00FF00Un texte|r et la suite |n|cff4080C0vert|r du message\r\n";
        break;
    case MainKind::OneLongLine:
        return MakeText(TextKind::Typical, size);
    case MainKind::UnclosedMarkup:
        piece = "<a color=''>x";
        break;
    case MainKind::OtherMarkup:
        return "<b>" + MainText(MainKind::CodedLines, size);
    }
    std::string text;
    while (text.size() < size) {
        text += piece;
    }
    return text;
}

std::string PageFile(const QTemporaryDir& folder, MainKind kind, std::size_t size)
{
    const std::string path = folder.filePath(QStringLiteral("lol.html")).toStdString();
    std::ofstream(path, std::ios::binary) << PageOf(*ConvertCodesToHtml(MainText(kind, size), {}));
    return path;
}

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Goal: from the page written to its first screen shown, whatever its size.
void BM_FirstScreen(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto kind = static_cast<MainKind>(state.range(0));
    const QString path =
        QString::fromStdString(PageFile(folder, kind, static_cast<std::size_t>(state.range(1))));
    HtmlView view;
    view.resize(345, 113);
    view.show();
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        view.Navigate(path);
        view.viewport()->repaint();
        total += Milliseconds(timer);
        state.PauseTiming();
        view.Navigate(QStringLiteral("about:blank"));
        state.ResumeTiming();
    }
    state.SetLabel(MainKindName(kind));
    state.counters["first_screen_ms"] = total / static_cast<double>(state.iterations());
}

// The whole page taken into the view, and the memory it holds against the page's bytes.
void BM_WholePage(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto kind = static_cast<MainKind>(state.range(0));
    const QString path =
        QString::fromStdString(PageFile(folder, kind, static_cast<std::size_t>(state.range(1))));
    const double pageBytes = static_cast<double>(QFileInfo(path).size());
    double memoryRatio = 0;
    for (auto _ : state) {
        auto view = std::make_unique<HtmlView>();
        view->resize(345, 113);
        view->show();
        const long before = ResidentBytes();
        view->Navigate(path);
        while (view->Loading()) {
            QApplication::processEvents();
        }
        view->viewport()->repaint();
        memoryRatio = static_cast<double>(ResidentBytes() - before) / pageBytes;
    }
    state.SetLabel(MainKindName(kind));
    state.counters["memory_per_page_byte"] = memoryRatio;
    state.counters["page_MiB"] = pageBytes / (1 << 20);
    // Flat when taking a page in is linear in its size.
    state.counters["ns_per_page_byte"] = benchmark::Counter(
        pageBytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The whole page selected and copied, once it is all in the view.
void BM_CopyAll(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto kind = static_cast<MainKind>(state.range(0));
    const QString path =
        QString::fromStdString(PageFile(folder, kind, static_cast<std::size_t>(state.range(1))));
    for (auto _ : state) {
        state.PauseTiming();
        HtmlView view;
        view.resize(345, 113);
        view.show();
        view.Navigate(path);
        while (view.Loading()) {
            QApplication::processEvents();
        }
        view.viewport()->repaint();
        view.selectAll();
        state.ResumeTiming();
        view.copy();
    }
    state.SetLabel(MainKindName(kind));
}

// The floor: Qt's own plain text box, set up as the view is and as big, given a text
// (setPlainText) until its first screen is drawn. Its time and processor time, in seconds.
std::pair<double, double> PlainTextFloor(const QString& text, QSize size)
{
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.document()->setDocumentMargin(0);
    box.resize(size);
    box.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuSeconds();
    box.setPlainText(text);
    QApplication::processEvents();
    box.viewport()->repaint();
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, CpuSeconds() - cpu};
}

// The page into the view beside the floor, Qt's own plain text box given the same text the page
// shows (setPlainText), as big and as set up, each to its first screen drawn once all is in:
// the ratios of their times and of the processor time they take, threads included, in one run.
void BM_AgainstThePlainTextFloor(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto kind = static_cast<MainKind>(state.range(0));
    const QString path =
        QString::fromStdString(PageFile(folder, kind, static_cast<std::size_t>(state.range(1))));
    QString shown;
    {
        HtmlView view;
        view.Navigate(path);
        while (view.Loading()) {
            QApplication::processEvents();
        }
        shown = view.AccessiblePositions().TextBetween(0, view.AccessiblePositions().TextLength());
    }
    double viewSeconds = 0;
    double viewCpu = 0;
    double floorSeconds = 0;
    double floorCpu = 0;
    for (auto _ : state) {
        {
            HtmlView view;
            view.resize(345, 113);
            view.show();
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            const double cpu = CpuSeconds();
            view.Navigate(path);
            while (view.Loading()) {
                QApplication::processEvents();
            }
            view.viewport()->repaint();
            viewSeconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
            viewCpu += CpuSeconds() - cpu;
        }
        const auto [seconds, cpu] = PlainTextFloor(shown, {345, 113});
        floorSeconds += seconds;
        floorCpu += cpu;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.SetLabel(MainKindName(kind));
    state.counters["view_ms"] = 1e3 * viewSeconds / iterations;
    state.counters["floor_ms"] = 1e3 * floorSeconds / iterations;
    state.counters["time_ratio"] = viewSeconds / floorSeconds;
    state.counters["cpu_ratio"] = viewCpu / floorCpu;
}

// A whole render in the window, from the click on "&Afficher" to the whole page in the view,
// with a timer that ticks every millisecond: the longest wait between two of its ticks is the
// longest the window was frozen. Beside the floor given the text as typed and the text the page
// shows: the ratios of the times and of the processor times, threads included.
void BM_RenderInTheWindow(benchmark::State& state)
{
    const auto kind = static_cast<MainKind>(state.range(0));
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* text = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    auto* render = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* view = window.findChild<HtmlView*>(QStringLiteral("IE"));
    const QString typed =
        QString::fromStdString(MainText(kind, static_cast<std::size_t>(state.range(1))));
    text->SetText(typed);
    QApplication::processEvents();
    double longestGap = 0;
    double wholeMs = 0;
    double clickSeconds = 0;
    double clickCpu = 0;
    for (auto _ : state) {
        QElapsedTimer sinceTick;
        double gap = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            gap = std::max(gap, Milliseconds(sinceTick));
            sinceTick.restart();
        });
        QElapsedTimer whole;
        whole.start();
        const double cpu = CpuSeconds();
        sinceTick.start();
        ticks.start();
        QTimer::singleShot(0, render, &QPushButton::click);
        QApplication::processEvents();
        while (view->Loading() || !render->isVisible() || view->Address() == "about:blank") {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        view->viewport()->repaint();
        wholeMs = Milliseconds(whole);
        clickSeconds += wholeMs / 1e3;
        clickCpu += CpuSeconds() - cpu;
        longestGap = std::max(longestGap, gap);
        state.SetIterationTime(wholeMs / 1e3);
    }
    state.SetLabel(MainKindName(kind));
    state.counters["longest_gap_ms"] = longestGap;
    state.counters["click_to_page_ms"] = wholeMs;
    if (kind == MainKind::UnclosedMarkup) {
        return;
    }
    const QString shown =
        view->AccessiblePositions().TextBetween(0, view->AccessiblePositions().TextLength());
    for (const auto& [name, floorText] : {std::pair{"typed", typed}, std::pair{"shown", shown}}) {
        double floorSeconds = 0;
        double floorCpu = 0;
        for (int i = 0; i < state.iterations(); ++i) {
            const auto [seconds, cpu] = PlainTextFloor(floorText, view->size());
            floorSeconds += seconds;
            floorCpu += cpu;
        }
        state.counters[std::string("time_ratio_") + name] = clickSeconds / floorSeconds;
        state.counters[std::string("cpu_ratio_") + name] = clickCpu / floorCpu;
    }
}

// An idle window holding 16 MiB on one line in the main text, its caret blinking: the share of
// a core it uses, and how long a key stroke takes.
void BM_IdleWithALongLine(benchmark::State& state)
{
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* text = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    text->SetText(QString::fromStdString(
        MakeText(TextKind::Typical, static_cast<std::size_t>(state.range(0)))));
    text->setFocus();
    QTest::qWait(500);
    double cpuShare = 0;
    double keyMs = 0;
    for (auto _ : state) {
        timespec cpuStart{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(2000);
        timespec cpuEnd{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                           static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
        cpuShare = cpu / (static_cast<double>(wall.nsecsElapsed()) / 1e9);
        QElapsedTimer key;
        key.start();
        QTest::keyClick(text, Qt::Key_A);
        QApplication::processEvents();
        keyMs = Milliseconds(key);
        state.SetIterationTime(keyMs / 1e3);
    }
    state.counters["idle_cpu_percent"] = 100 * cpuShare;
    state.counters["key_ms"] = keyMs;
}

void Kinds(benchmark::internal::Benchmark* bench, std::initializer_list<int64_t> sizes)
{
    for (int kind = 0; kind <= static_cast<int>(MainKind::UnclosedMarkup); ++kind) {
        for (const int64_t size : sizes) {
            bench->Args({kind, size});
        }
    }
}

BENCHMARK(BM_FirstScreen)->Apply([](auto* b) {
                             Kinds(b, {1 << 20, 16 << 20});
                         }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholePage)
    ->Apply([](auto* b) {
        Kinds(b, {1 << 20, 4 << 20, 16 << 20});
        b->Args({static_cast<int>(MainKind::OtherMarkup), 1 << 20});
        b->Args({static_cast<int>(MainKind::OtherMarkup), 4 << 20});
    }) -> Iterations(1) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgainstThePlainTextFloor)
    ->Apply([](auto* b) {
        for (const int kind :
             {static_cast<int>(MainKind::CodedLines), static_cast<int>(MainKind::OneLongLine)}) {
            b->Args({kind, 1 << 20});
            b->Args({kind, 16 << 20});
        }
    }) -> Iterations(3) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAll)
    ->Args({static_cast<int>(MainKind::CodedLines), 1 << 20})
    ->Args({static_cast<int>(MainKind::CodedLines), 16 << 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Twice: the second render also replaces the first one's page in the view.
BENCHMARK(BM_RenderInTheWindow)
    ->Apply([](auto* b) {
        Kinds(b, {1 << 20, 16 << 20});
    }) -> Iterations(2) -> UseManualTime() -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleWithALongLine)
    ->Arg(16 << 20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
