// "Aperçu du jeu" on a level's tooltip of the map: a level chosen from the keyboard, and the
// preview filled at that level, broken and painted again. A tooltip near the game's 1,023 bytes
// with twenty placeholders of an ability of ten levels, half of whose values the map sets.
#include "gamepreview/game_preview_window.h"
#include "map_file_writer.h"
#include "objectdata/object_data.h"
#include "placeholders/object_values.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <variant>

namespace tintomat {
namespace {

constexpr int kLevels = 10;

std::shared_ptr<const ObjectValues> Values()
{
    testing::MapFileWriter file;
    file.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(1 + kLevels * 2);
    file.Id("alev").Int(0).Int(0).Int(0).Int(kLevels).Int(0);
    for (int level = 1; level <= kLevels; ++level) {
        for (const auto& [field, column] : {std::pair{"Hbz1", 1}, std::pair{"Hbz2", 2}}) {
            const float value = 25.0f * static_cast<float>(level);
            std::int32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            file.Id(field).Int(1).Int(level).Int(column).Int(bits).Int(0);
        }
    }
    auto read = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, file.Bytes());
    std::vector<ObjectData> files;
    files.push_back(std::get<ObjectData>(std::move(read)));
    auto owner = std::make_shared<const OwnedObjectValues>(std::move(files));
    return {owner, &owner->Values()};
}

std::string Tooltip()
{
    std::string text;
    for (int i = 0; text.size() < 900; ++i) {
        text += i % 2 == 0 ? "Inflige |cffffcc00<A000,DataA1>|r dégâts par vague, "
                           : "pendant <A000,Dur1> s et <A000,DataB1,%> % de ralentissement.|n";
    }
    return text;
}

void BM_PreviewLevelChange(benchmark::State& state)
{
    QWidget main;
    GamePreviewWindow preview(&main);
    const std::string text = Tooltip();
    preview.SetTextSource([&text] { return text; });
    preview.SetObjectValues(Values());
    PreviewLevels levels{"A000", 1, {}};
    for (int level = 1; level <= kLevels; ++level) {
        levels.titles.push_back("Tempête - niveau " + std::to_string(level));
    }
    preview.SetLevels(levels);
    preview.Open();
    QApplication::processEvents();
    QComboBox* level = preview.LevelChoice();
    level->setFocus();
    bool down = true;
    for (auto _ : state) {
        // Up and down the levels, each a level change.
        if (level->currentIndex() == kLevels - 1) {
            down = false;
        } else if (level->currentIndex() == 0) {
            down = true;
        }
        QTest::keyClick(level, down ? Qt::Key_Down : Qt::Key_Up);
        preview.repaint();
    }
    state.counters["octets"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PreviewLevelChange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tintomat
