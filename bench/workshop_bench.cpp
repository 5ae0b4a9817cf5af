#include "offscreen_window.h"
#include "window/form1.h"
#include "workshop/gradient_workshop.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

// The workshop's live update for a text of a game string's size: a saving turned on and off,
// each time the gradient of eight OKLab stops written again, read by the game's rules and drawn.
// update_ms: one update with its repaint, which must come within a frame (16 ms).
void BM_WorkshopLiveUpdate(benchmark::State& state)
{
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    GradientWorkshop* workshop = window.Workshop();
    QString text;
    while (text.toUtf8().size() < 1023) {
        text += QStringLiteral("Dégâts de feu ");
    }
    workshop->Open(text.left(1023 / 2),
                   {0xFF, 0x80FF, 0xFFFF, 0xFF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080}, "FF",
                   CodeStyle::MapEditor, 0);
    QApplication::processEvents();
    auto* saving = workshop->findChild<QCheckBox*>(QStringLiteral("AtelierSansFermeture"));
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        saving->toggle();
        workshop->repaint();
        total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    state.counters["update_ms"] = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WorkshopLiveUpdate)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
