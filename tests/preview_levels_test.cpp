// "Aperçu du jeu" on a tooltip with placeholders: filled from the map's values at the level
// chosen by keyboard, the title that level's Tip, the lines broken on the filled text, the values
// the map does not set drawn as their keys with their tooltip; without a map, every placeholder
// drawn as its key. The object file is the test's own.
#include "gamepreview/game_preview_window.h"
#include "gamepreview/game_text_view.h"
#include "gamerules/game_text.h"
#include "map_file_writer.h"
#include "objectdata/object_data.h"
#include "placeholders/object_values.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <memory>
#include <variant>

using namespace tintomat;

namespace {

std::shared_ptr<const ObjectValues> Values()
{
    testing::MapFileWriter file;
    file.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(4);
    file.Id("alev").Int(0).Int(0).Int(0).Int(3).Int(0);
    for (const auto& [level, value] : {std::pair{1, 75.0f}, {2, 110.0f}, {3, 150.0f}}) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        file.Id("Hbz2").Int(1).Int(level).Int(2).Int(bits).Int(0);
    }
    auto read = ObjectData::Read("war3map.w3a", ObjectFileKind::Abilities, file.Bytes());
    std::vector<ObjectData> files;
    files.push_back(std::get<ObjectData>(std::move(read)));
    auto owner = std::make_shared<const OwnedObjectValues>(std::move(files));
    return {owner, &owner->Values()};
}

QString Shown(const GameText& game)
{
    return QString::fromStdString(game.shown);
}

QStringList Keys(const GameTextView* view)
{
    QStringList keys;
    for (const GameTextView::Mark& mark : view->Marks()) {
        keys << mark.key;
    }
    return keys;
}

// The tooltip of the first mark found where the view drew it.
QString TipDrawn(GameTextView* view)
{
    view->grab(); // paints, and so places the marks
    const QSize size = view->viewport()->size();
    for (int y = 0; y < size.height(); y += 2) {
        for (int x = 0; x < size.width(); x += 2) {
            if (auto tip = view->MarkTipAt(QPoint(x, y))) {
                return *tip;
            }
        }
    }
    return {};
}

// The metrics of a mark's font: the view's, in italic and underlined.
QFontMetrics MarkedMetrics(const GameTextView* view)
{
    QFont font = view->font();
    font.setItalic(true);
    font.setUnderline(true);
    return QFontMetrics(font);
}

// How wide the first mark is drawn: the run of points of its row where its tooltip is told.
int MarkWidth(GameTextView* view)
{
    view->grab();
    const QSize size = view->viewport()->size();
    for (int y = 0; y < size.height(); ++y) {
        int width = 0;
        for (int x = 0; x < size.width(); ++x) {
            width += view->MarkTipAt(QPoint(x, y)).has_value() ? 1 : 0;
        }
        if (width > 0) {
            return width;
        }
    }
    return 0;
}

} // namespace

class PreviewLevelsTest : public QObject
{
    Q_OBJECT
private slots:
    void LevelChosenByKeyboardFillsItsValuesAndTitle()
    {
        QWidget main;
        GamePreviewWindow preview(&main);
        preview.SetTextSource(
            [] { return std::string("Inflige <A000,DataB1> dégâts, portée <A000,Rng1>."); });
        preview.SetObjectValues(Values());
        preview.SetLevels(PreviewLevels{"A000", 1, {"Tempête 1", "Tempête 2", std::nullopt}});
        preview.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QComboBox* level = preview.LevelChoice();
        QVERIFY(level->isVisible());
        QCOMPARE(level->count(), 3);
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("Inflige 75 dégâts, portée 000."));
        QCOMPARE(Keys(preview.View()), QStringList{QStringLiteral("Rng1")});
        QCOMPARE(Shown(*preview.View()->Title()), QStringLiteral("Tempête 1"));
        QCOMPARE(TipDrawn(preview.View()),
                 QStringLiteral("valeur de l'objet d'origine AHbz, que la carte ne change pas"));

        level->setFocus();
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(preview.Level(), 2);
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("Inflige 110 dégâts, portée 000."));
        QCOMPARE(Keys(preview.View()), QStringList{QStringLiteral("Rng2")});
        QCOMPARE(Shown(*preview.View()->Title()), QStringLiteral("Tempête 2"));
        // A level the map gives no title keeps the string's own.
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("Inflige 150 dégâts, portée 000."));
        QVERIFY(!preview.View()->Title().has_value());
    }

    void LinesBreakOnTheFilledText()
    {
        QWidget main;
        GamePreviewWindow preview(&main);
        const std::string words = "Une vague de glace tombe sur les ennemis et leur inflige ";
        std::string typed = words;
        for (int i = 0; i < 6; ++i) {
            typed += "<A000,DataB1> points et ";
        }
        preview.SetTextSource([typed] { return typed; });
        preview.SetObjectValues(Values());
        preview.Open();
        std::string filled = words;
        for (int i = 0; i < 6; ++i) {
            filled += "75 points et ";
        }
        GameTextView same;
        same.SetText(ReadAsTheGame(filled), TextKind::Tooltip);
        QCOMPARE(preview.View()->Lines().lineStarts, same.Lines().lineStarts);
        GameTextView asTyped;
        asTyped.SetText(ReadAsTheGame(typed), TextKind::Tooltip);
        QVERIFY(asTyped.Lines().LineCount() > same.Lines().LineCount());
    }

    // The problem found in the typed text is placed among the lines drawn, which are the
    // filled text's: "|z" stands at column 30 as typed, at 19 behind the value 75, and at 20
    // behind level 2's 110.
    void AProblemsDrawnPlaceIsOnTheFilledText()
    {
        QWidget main;
        GamePreviewWindow preview(&main);
        preview.SetTextSource([] { return std::string("Inflige <A000,DataB1> dégâts |z."); });
        preview.SetObjectValues(Values());
        preview.SetLevels(PreviewLevels{"A000", 1, {std::nullopt, std::nullopt, std::nullopt}});
        preview.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const auto placeOfPipe = [&preview] {
            for (int i = 0; i < preview.Problems()->count(); ++i) {
                const QString text = preview.Problems()->item(i)->text();
                if (text.contains(QStringLiteral("colonne 30"))) {
                    return text.section(QStringLiteral(" : "), 0, 0);
                }
            }
            return QString();
        };
        QCOMPARE(placeOfPipe(), QStringLiteral("Erreur, ligne 1, colonne 30 (ligne 1 du "
                                               "jeu, colonne 19)"));
        QComboBox* level = preview.LevelChoice();
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("Inflige 110 dégâts |z."));
        QCOMPARE(placeOfPipe(), QStringLiteral("Erreur, ligne 1, colonne 30 (ligne 1 du "
                                               "jeu, colonne 20)"));
    }

    // A value the title's Tip does not get from the map is drawn as the body's are: its key,
    // measured as three digits, with the same tooltip.
    void TheTitlesUnsetValuesAreDrawnAsTheBodys()
    {
        QWidget main;
        GamePreviewWindow preview(&main);
        preview.SetTextSource([] { return std::string("Inflige <A000,DataB1> dégâts."); });
        preview.SetObjectValues(Values());
        preview.SetTitle(std::string("Tempête (portée <A000,Rng1>)"));
        preview.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(preview.View()->Title().has_value());
        QCOMPARE(Shown(*preview.View()->Title()), QStringLiteral("Tempête (portée 000)"));
        QCOMPARE(preview.View()->TitleMarks().size(), std::size_t{1});
        QCOMPARE(preview.View()->TitleMarks()[0].key, QStringLiteral("Rng1"));
        QVERIFY(preview.View()->Marks().empty());
        QCOMPARE(TipDrawn(preview.View()),
                 QStringLiteral("valeur de l'objet d'origine AHbz, que la carte ne change pas"));
        // Nothing to tell outside the mark; the mark is the key's width, not the digits'.
        GameTextView* view = preview.View();
        QVERIFY(!view->MarkTipAt(QPoint(0, 0)).has_value());
        QCOMPARE(MarkWidth(view), MarkedMetrics(view).horizontalAdvance(QStringLiteral("Rng1")));
    }

    void WithoutAMapEveryPlaceholderIsItsKey()
    {
        QWidget main;
        GamePreviewWindow preview(&main);
        preview.SetTextSource([] { return std::string("<A000,DataB1> et <AHbz,Cool2,%> %"); });
        preview.Open();
        QVERIFY(!preview.LevelChoice()->isVisible());
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("000 et 000 %"));
        QCOMPARE(Keys(preview.View()),
                 (QStringList{QStringLiteral("DataB1"), QStringLiteral("Cool2")}));
        QCOMPARE(preview.View()->Marks()[1].tip,
                 QStringLiteral("valeur de l'objet d'origine AHbz, que la carte ne change pas"));
        // A map that knows the object fills it.
        preview.SetObjectValues(Values());
        QCOMPARE(Shown(preview.View()->Text()), QStringLiteral("75 et 000 %"));
    }
};

QTEST_MAIN(PreviewLevelsTest)
#include "preview_levels_test.moc"
