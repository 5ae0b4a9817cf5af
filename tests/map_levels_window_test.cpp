// An object's levels in the windows, through their real paths: a level's string taken from
// "Chaînes de la carte" fills the game preview's placeholders from the map's values, another
// level chosen by keyboard shows its values and title; "Écrire les niveaux…" answered in its
// real dialog writes the levels kept as one step that Ctrl+Z takes back and Ctrl+Shift+Z makes
// again, and Ctrl+S writes them into the map. A map folder and a .w3x archive alike, both the
// test's own.
#include "gamepreview/game_preview_window.h"
#include "gamepreview/game_text_view.h"
#include "map_file_writer.h"
#include "mapstrings/level_writing_dialog.h"
#include "mapstrings/map_levels.h"
#include "mapstrings/map_strings_window.h"
#include "mapstrings/string_table_model.h"
#include "mapuses/inline_strings.h"
#include "stringtable/string_table.h"
#include "support/archive_maker.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <memory>

using namespace tintomat;

namespace {

const QByteArray kTable =
    "STRING 1\r\n{\r\nTempête - niveau 1\r\n}\r\n"
    "STRING 2\r\n{\r\nTempête - niveau 2\r\n}\r\n"
    "STRING 3\r\n{\r\nTempête - niveau 3\r\n}\r\n"
    "STRING 4\r\n{\r\nInflige <A000,DataB1> dégâts, portée <A000,Rng1>.\r\n}\r\n"
    "STRING 5\r\n{\r\nInflige <A000,DataB1> dégâts.\r\n}\r\n"
    "STRING 6\r\n{\r\nInflige <A000,DataB2> soins.\r\n}\r\n";

QByteArray Abilities()
{
    testing::MapFileWriter file;
    file.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(10);
    file.Id("alev").Int(0).Int(0).Int(0).Int(3).Int(0);
    for (const auto& [level, value] : {std::pair{1, 75.0f}, {2, 110.0f}, {3, 150.0f}}) {
        std::int32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        file.Id("Hbz2").Int(1).Int(level).Int(2).Int(bits).Int(0);
    }
    for (int level = 1; level <= 3; ++level) {
        file.Id("atp1").Int(3).Int(level).Int(0).Text("TRIGSTR_" + std::to_string(level)).Int(0);
        file.Id("aub1").Int(3).Int(level).Int(0);
        file.Text("TRIGSTR_" + std::to_string(level + 3)).Int(0);
    }
    return QByteArray::fromStdString(file.Bytes());
}

// An ability of two levels whose level 1 Ubertip is inline and level 2's the table's string 1.
const QByteArray kLevelTwoTable = "STRING 1\r\n{\r\nInflige <A000,DataB2> dégâts.\r\n}\r\n";
const std::string kLevelOneInline = "Inflige <A000,DataB1> dégâts.";

QByteArray InlineLevelOne()
{
    testing::MapFileWriter file;
    file.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    file.Id("alev").Int(0).Int(0).Int(0).Int(2).Int(0);
    file.Id("aub1").Int(3).Int(1).Int(0).Text(kLevelOneInline).Int(0);
    file.Id("aub1").Int(3).Int(2).Int(0).Text("TRIGSTR_1").Int(0);
    return QByteArray::fromStdString(file.Bytes());
}

QString TextOf(const StringTable* table, std::size_t number)
{
    const std::string_view text = table->CurrentText(*table->IndexOf(number));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the strings window shows in the problems column of the table's string at `row`: its
// counts, and the messages its tooltip lists.
QString ProblemsShown(const StringTableModel* model, int row, int role)
{
    return model->index(row, StringTableModel::Problems).data(role).toString();
}

// The text of the map's first inline string as the rows hold it now.
QString InlineTextShown(const StringTableModel* model)
{
    const std::string_view text = model->Inline()->CurrentText(0);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class MapLevelsWindowTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QVERIFY(Open());
    }
    void cleanup()
    {
        Close();
        folder.reset();
    }

    void aLevelsStringIsPreviewedAtEachLevel_data() { FolderAndArchive(); }
    void aLevelsStringIsPreviewedAtEachLevel()
    {
        QFETCH(bool, archived);
        OpenTestMap(archived);
        QTableView* view = window->MapStrings()->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(3, 0));
        QTest::keyClick(view, Qt::Key_Return);
        GamePreviewWindow* preview = window->GamePreview();
        preview->Open();
        QComboBox* level = preview->LevelChoice();
        QCOMPARE(level->count(), 3);
        QCOMPARE(preview->Level(), 1);
        QCOMPARE(preview->Kind(), TextKind::Tooltip);
        QVERIFY(preview->View()->Title().has_value());
        QCOMPARE(QString::fromStdString(preview->View()->Text().shown),
                 QStringLiteral("Inflige 75 dégâts, portée 000."));
        QCOMPARE(QString::fromStdString(preview->View()->Title()->shown),
                 QStringLiteral("Tempête - niveau 1"));
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(QString::fromStdString(preview->View()->Text().shown),
                 QStringLiteral("Inflige 110 dégâts, portée 000."));
        QCOMPARE(preview->View()->Marks().at(0).key, QStringLiteral("Rng2"));
        QVERIFY(preview->View()->Title().has_value());
        QCOMPARE(QString::fromStdString(preview->View()->Title()->shown),
                 QStringLiteral("Tempête - niveau 2"));
    }

    void levelsWrittenFromLevelOneAreOneStep_data() { FolderAndArchive(); }
    void levelsWrittenFromLevelOneAreOneStep()
    {
        QFETCH(bool, archived);
        OpenTestMap(archived);
        MapStringsWindow* strings = window->MapStrings();
        // Level 3's body reads level 2's damage, and says other words than level 1's: told in
        // its row as `verifier` tells it.
        const StringTableModel* model = strings->Model();
        QCOMPARE(ProblemsShown(model, 5, Qt::DisplayRole), QStringLiteral("2 avertissements"));
        QCOMPARE(ProblemsShown(model, 5, Qt::ToolTipRole),
                 QStringLiteral("Avertissement : A000, Ubertip, niveau 3 : le texte diffère du "
                                "niveau 1 par plus que ses nombres : « soins. » au lieu de "
                                "« dégâts, portée <A000,Rng1>. »\n"
                                "Avertissement : A000, Ubertip, niveau 3 : « <A000,DataB2> » lit "
                                "les valeurs du niveau 2"));
        QTableView* view = strings->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        auto* write = strings->findChild<QPushButton*>("ChainesEcrireNiveaux");
        QVERIFY(write->isEnabled());
        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<LevelWritingDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QListWidget* list = dialog->List();
            QCOMPARE(list->count(), 4);
            QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Niveau 2, Tip (chaîne 2)")));
            // Level 2's title is left as it is: unchecked from the keyboard.
            list->setFocus();
            list->setCurrentRow(0);
            QTest::keyClick(list, Qt::Key_Space);
            QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
            answered = true;
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::mouseClick(write, Qt::LeftButton);
        QVERIFY(answered);
        const StringTable* table = strings->Model()->Table();
        QCOMPARE(TextOf(table, 2), QStringLiteral("Tempête - niveau 2"));
        QCOMPARE(TextOf(table, 5),
                 QStringLiteral("Inflige <A000,DataB2> dégâts, portée <A000,Rng2>."));
        QCOMPARE(TextOf(table, 6),
                 QStringLiteral("Inflige <A000,DataB3> dégâts, portée <A000,Rng3>."));
        QCOMPARE(TextOf(table, 3), QStringLiteral("Tempête - niveau 1"));
        // Checked again as written: level 3 made from level 1 has nothing left to tell.
        QCOMPARE(ProblemsShown(model, 5, Qt::DisplayRole), QString());
        // One step back, and made again.
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        QTest::keyClick(strings, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TextOf(table, 5), QStringLiteral("Inflige <A000,DataB1> dégâts."));
        QCOMPARE(TextOf(table, 6), QStringLiteral("Inflige <A000,DataB2> soins."));
        QCOMPARE(TextOf(table, 3), QStringLiteral("Tempête - niveau 3"));
        QCOMPARE(ProblemsShown(model, 5, Qt::DisplayRole), QStringLiteral("2 avertissements"));
        QTest::keyClick(strings, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TextOf(table, 6),
                 QStringLiteral("Inflige <A000,DataB3> dégâts, portée <A000,Rng3>."));
        QCOMPARE(TextOf(table, 3), QStringLiteral("Tempête - niveau 1"));
        // Written into the map, an archive kept as it was beside it.
        QTest::keyClick(strings, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!strings->Model()->Table()->AnyEdited());
        const std::string written =
            archived
                ? test::Contents(map.toStdString()).at("war3map.wts")
                : test::FileText(folder->filePath(QStringLiteral("war3map.wts")).toStdString());
        QVERIFY(written.find("Inflige <A000,DataB3> dégâts, portée <A000,Rng3>.") !=
                std::string::npos);
        QCOMPARE(QFile::exists(map + QStringLiteral(".bak")), archived);
    }

    // The levels and the inline strings' rows are one read of the map's data, again after an
    // inline edit is saved and the data read anew.
    void theRowsAndTheLevelsShareOneRead_data() { FolderAndArchive(); }
    void theRowsAndTheLevelsShareOneRead()
    {
        QFETCH(bool, archived);
        OpenTestMap(archived, kLevelTwoTable, InlineLevelOne());
        MapStringsWindow* strings = window->MapStrings();
        const auto sharedRead = [strings] {
            const InlineStrings* inlines = strings->Model()->Inline();
            const MapLevels* levels = strings->Levels();
            QVERIFY(inlines != nullptr && levels != nullptr);
            const std::vector<StringUse>& uses = levels->Uses().Uses();
            const StringUse* row = &inlines->Use(0);
            QVERIFY(row >= uses.data() && row < uses.data() + uses.size());
        };
        sharedRead();
        ReplaceRow(1, QStringLiteral("Inflige <A000,DataB1> dégâts !"));
        QTest::keyClick(strings->View(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!strings->Model()->AnyEdited());
        QCOMPARE(InlineTextShown(strings->Model()),
                 QStringLiteral("Inflige <A000,DataB1> dégâts !"));
        sharedRead();
    }

    // Level 2's string is compared with level 1's inline text as edited, before it is saved,
    // and again as it was once the edit is taken back.
    void anInlineEditIsCheckedAgainstTheOtherLevels_data() { FolderAndArchive(); }
    void anInlineEditIsCheckedAgainstTheOtherLevels()
    {
        QFETCH(bool, archived);
        OpenTestMap(archived, kLevelTwoTable, InlineLevelOne());
        const StringTableModel* model = window->MapStrings()->Model();
        QCOMPARE(ProblemsShown(model, 0, Qt::DisplayRole), QString());
        ReplaceRow(1, QStringLiteral("Soigne <A000,DataB1> alliés."));
        QCOMPARE(ProblemsShown(model, 0, Qt::DisplayRole), QStringLiteral("1 avertissement"));
        QCOMPARE(ProblemsShown(model, 0, Qt::ToolTipRole),
                 QStringLiteral(
                     "Avertissement : A000, Ubertip, niveau 2 : le texte diffère du "
                     "niveau 1 par plus que ses nombres : « Inflige <A000,DataB2> dégâts. » au "
                     "lieu de « Soigne <A000,DataB1> alliés. »"));
        QTableView* view = window->MapStrings()->View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(InlineTextShown(model), QString::fromStdString(kLevelOneInline));
        QCOMPARE(ProblemsShown(model, 0, Qt::DisplayRole), QString());
    }

private:
    // The row's string taken into the main text by the keyboard, the text written there and
    // put back with "Remplacer".
    void ReplaceRow(int row, const QString& text)
    {
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        Find<MultiLineTextBox>("Text1")->SetText(text);
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
    }

    // Each case on a map folder and on an archive.
    static void FolderAndArchive()
    {
        QTest::addColumn<bool>("archived");
        QTest::newRow("dossier") << false;
        QTest::newRow("archive w3x") << true;
    }

    // The map's files in the test's folder, or in an archive there; opened in "Chaînes de la
    // carte" through the main window's Ctrl+O.
    void OpenTestMap(bool archived, const QByteArray& table = kTable,
                     const QByteArray& abilities = Abilities())
    {
        const std::map<std::string, std::string> files{{"war3map.wts", table.toStdString()},
                                                       {"war3map.w3a", abilities.toStdString()}};
        if (archived) {
            map = folder->filePath(QStringLiteral("Tempete.w3x"));
            test::MakeMap(map.toStdString(), files);
        } else {
            map = folder->path();
            for (const auto& [name, bytes] : files) {
                QFile file(folder->filePath(QString::fromStdString(name)));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(bytes.data(), static_cast<qint64>(bytes.size()));
            }
        }
        dialogs->files.push_back(map);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
    }

    std::unique_ptr<QTemporaryDir> folder;
    QString map;
};

QTEST_MAIN(MapLevelsWindowTest)
#include "map_levels_window_test.moc"
