#include "bench_texts.h"
#include "gamepreview/game_preview_window.h"
#include "offscreen_window.h"
#include "textbox/text_box.h"
#include "window/form1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

// A main text of tooltips in lines, as map authors keep them.
QString Tooltips(std::size_t bytes)
{
    const QString line = QStringLiteral(
        "|cFFFFCC00Épée de feu|r|nDégâts : |cFF00FF00+15|r|nUne lame |cffff8000ardente|r.\r\n");
    QString text;
    while (static_cast<std::size_t>(text.size()) < bytes) {
        text += line;
    }
    return text;
}

// One key stroke typed into a main text of range(0) bytes with "Aperçu du jeu" open. key_ms:
// the key itself, which is all a key stroke waits for; update_ms: the preview's whole update
// (reading the text, the rules, the problems, the repaint), which runs once typing pauses.
void BM_KeyStrokeWithGamePreview(benchmark::State& state)
{
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* text = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    text->SetText(Tooltips(static_cast<std::size_t>(state.range(0))));
    GamePreviewWindow* preview = window.GamePreview();
    preview->Open();
    QApplication::processEvents();
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double keySeconds = 0;
    double updateSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(text, Qt::Key_A);
        QApplication::processEvents();
        keySeconds += since(start);
        const auto update = Clock::now();
        preview->UpdateNow();
        preview->repaint();
        updateSeconds += since(update);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["key_ms"] = keySeconds * 1e3 / iterations;
    state.counters["update_ms"] = updateSeconds * 1e3 / iterations;
}

BENCHMARK(BM_KeyStrokeWithGamePreview)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
