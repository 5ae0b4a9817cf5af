#include "offscreen_window.h"
#include "textbox/text_box.h"
#include "window/form1.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace tintomat::bench {
namespace {

// 1 MiB or more of coded text in lines, as a user's main text holds it.
QString MainText(std::size_t bytes)
{
    const QString line =
        QStringLiteral("|cFF00FF00Un texte|r et |cff4080C0la suite|r du message\r\n");
    QString text;
    while (static_cast<std::size_t>(text.size()) < bytes) {
        text += line;
    }
    return text;
}

// One click on an append button with the main text already holding range(1) bytes: the time
// must not depend on that size.
void BM_Append(benchmark::State& state)
{
    Form1 window(std::make_unique<SilentDialogs>());
    window.show();
    auto* main = window.findChild<MultiLineTextBox*>(QStringLiteral("Text1"));
    auto* button = window.findChild<QPushButton*>(state.range(0) == 0 ? QStringLiteral("Command2")
                                                                      : QStringLiteral("Command9"));
    main->SetText(MainText(static_cast<std::size_t>(state.range(1))));
    QApplication::processEvents();
    for (auto _ : state) {
        button->click();
        QApplication::processEvents(); // the repaint belongs to the append
    }
    state.SetLabel(state.range(0) == 0 ? "single color" : "gradient");
}

BENCHMARK(BM_Append)
    ->ArgsProduct({{0, 1}, {64 << 10, 1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat::bench
