#include "bench_texts.h"
#include "offscreen_window.h"
#include "platform/text_box.h"
#include "window/form1.h"
#include "window/game_preview_window.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

// One key stroke typed into a main text of range(0) bytes with "Aperçu du jeu" open: the key
// itself, then the preview's whole update (reading the text, the rules, the problems, the
// repaint), which runs once typing pauses.
void BM_KeyStrokeWithGamePreview(benchmark::State& state)
{
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* text = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    text->SetText(QString::fromStdString(MakeText(TextKind::Typical, static_cast<std::size_t>(state.range(0)))));
    GamePreviewWindow* preview = window.GamePreview();
    preview->Open();
    QApplication::processEvents();
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    double keySeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(text, Qt::Key_A);
        QApplication::processEvents();
        keySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        preview->UpdateNow();
        preview->repaint();
    }
    state.counters["key_ms"] = keySeconds * 1e3 / static_cast<double>(state.iterations());
}

BENCHMARK(BM_KeyStrokeWithGamePreview)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
