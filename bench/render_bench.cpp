#include "bench_texts.h"
#include "offscreen_window.h"
#include "pageview/html_view.h"
#include "textbox/text_box.h"
#include "window/form1.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

// A whole render, from the click on "&Afficher" to the whole page in the view: reading the text
// box, converting, the hidden scratch box, writing the page and taking it into the view.
void BM_Render(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* text = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    auto* render = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* view = window.findChild<HtmlView*>(QStringLiteral("IE"));
    text->SetText(QString::fromStdString(MakeText(TextKind::Typical, size)));
    for (auto _ : state) {
        render->click();
        while (view->Loading()) {
            QApplication::processEvents();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(size),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Render)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
