// "Chaînes de la carte" on the strings a map's files hold themselves, in a folder and in an
// archive the test makes, through the real dialogs: an object's inline string listed with its
// place and level, taken into the main text, mended, replaced, taken back and made again, saved
// byte for byte; the script's literals listed and checked but never written.
#include "gamepreview/game_preview_window.h"
#include "gamepreview/game_text_view.h"
#include "map_file_writer.h"
#include "mapstrings/map_strings_window.h"
#include "mapstrings/string_table_model.h"
#include "support/archive_maker.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <map>

using namespace tintomat;

namespace {

const std::string kTable = "STRING 1\r\n{\r\nUn message\r\n}\r\n";
const std::string kScript =
    "function main takes nothing returns nothing\n"
    "    call DisplayTextToForce(GetPlayersAll(), \"Bonjour |cffff0000a\")\n"
    "endfunction\n";

// An ability of the map's own named by the table's string 1, whose level 2 Tip is inline,
// beside its icon's path.
std::string Abilities(const std::string& tip)
{
    testing::MapFileWriter abilities;
    abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A000").Int(3);
    abilities.Id("anam").Int(3).Int(0).Int(0).Text("TRIGSTR_001").Int(0);
    abilities.Id("atp1").Int(3).Int(2).Int(0).Text(tip).Int(0);
    abilities.Id("aart").Int(3).Int(0).Int(0).Text("icone.blp").Int(0);
    return abilities.Bytes();
}

const std::string kTip = "Boule |cffff0000rouge";
const std::string kMended = "Boule de |cffffcc00f|reu";

std::map<std::string, std::string> MapFiles(const std::string& tip = kTip,
                                            const std::string& script = kScript)
{
    return {{"war3map.wts", kTable}, {"war3map.w3a", Abilities(tip)}, {"war3map.j", script}};
}

// The text of the next modal dialog, answered from the event loop it opens by `button`.
void AnswerNextMessage(QObject* context, QString* text, QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, context, [text, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        *text = box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}

} // namespace

class MapInlineWindowTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        QVERIFY(Open(std::make_unique<QtModalDialogs>()));
    }
    void cleanup() { Close(); }

    void anInlineStringIsTakenReplacedUndoneAndSaved_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::newRow("dossier") << false;
        QTest::newRow("archive") << true;
    }
    void anInlineStringIsTakenReplacedUndoneAndSaved()
    {
        QFETCH(bool, archived);
        const QString map = OpenTheMap(archived);
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        const QAbstractItemModel* model = view->model();
        const auto cell = [model](int row, int column) {
            return model->index(row, column).data().toString();
        };
        // After the table's string, the object's inline Tip, then the script's literal.
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(cell(1, StringTableModel::Number), QStringLiteral("war3map.w3a"));
        QCOMPARE(cell(1, StringTableModel::Where), QStringLiteral("objet"));
        QCOMPARE(cell(1, StringTableModel::Object), QStringLiteral("A000"));
        QCOMPARE(cell(1, StringTableModel::Field), QStringLiteral("Tip"));
        QCOMPARE(cell(1, StringTableModel::Level), QStringLiteral("2"));
        QCOMPARE(cell(1, StringTableModel::Kind), QStringLiteral("titre-infobulle"));
        QCOMPARE(cell(1, StringTableModel::Bytes), QStringLiteral("21"));
        QCOMPARE(cell(1, StringTableModel::Problems), QStringLiteral("1 remarque"));
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule rouge"));
        QVERIFY(model->index(1, StringTableModel::Problems)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("war3map.w3a : A000, Tip, niveau 2 (1:7 du texte) : "
                                             "couleur jamais fermée")));
        // The icon's path is no text: no row.
        for (int row = 0; row < model->rowCount(); ++row) {
            QVERIFY(!cell(row, StringTableModel::Text).contains(QStringLiteral("icone")));
        }

        // Taken from the keyboard into the main text, read as a tooltip's title.
        TakeRow(1);
        QCOMPARE(Text("Text1"), QString::fromStdString(kTip));
        QCOMPARE(window->GamePreview()->Kind(), TextKind::TooltipTitle);
        auto* replace = strings->findChild<QPushButton*>("ChainesRemplacer");
        QCOMPARE(replace->text(), QStringLiteral("Remplacer A000 Tip 2"));
        QVERIFY(replace->isEnabled());
        QVERIFY2(replace->toolTip().contains(QStringLiteral("war3map.w3a : A000, Tip, niveau 2")),
                 qPrintable(replace->toolTip()));
        Find<MultiLineTextBox>("Text1")->SetText(QString::fromStdString(kMended));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(cell(1, StringTableModel::Number), QStringLiteral("war3map.w3a *"));
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule de feu"));
        QCOMPARE(cell(1, StringTableModel::Problems), QString());
        QVERIFY(strings->Summary().endsWith(QStringLiteral("— modifiée")));
        QVERIFY(strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());

        // Taken back and made again in the window's own history.
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(1, StringTableModel::Number), QStringLiteral("war3map.w3a"));
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule rouge"));
        QVERIFY(!strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule de feu"));

        // 1024 bytes: refused in a message, the string as it was.
        Find<MultiLineTextBox>("Text1")->SetText(QString(1024, u'x'));
        QString refusal;
        AnswerNextMessage(this, &refusal, QMessageBox::Ok);
        QTest::mouseClick(replace, Qt::LeftButton);
        QVERIFY2(refusal.contains(QStringLiteral("le jeu ne charge pas une carte dont une chaîne "
                                                 "en ligne atteint 1 024 octets")),
                 qPrintable(refusal));
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule de feu"));

        // The table's string too, saved with it: one save, whose .bak is the map before both.
        TakeRow(0);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Un autre message"));
        QTest::mouseClick(replace, Qt::LeftButton);
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        std::map<std::string, std::string> now = Files(map, archived);
        QCOMPARE(now.at("war3map.w3a"), Abilities(kMended));
        QCOMPARE(now.at("war3map.wts"), std::string("STRING 1\r\n{\r\nUn autre message\r\n}\r\n"));
        QCOMPARE(now.at("war3map.j"), kScript);
        if (archived) {
            QCOMPARE(test::Contents((map + QStringLiteral(".bak")).toStdString()), MapFiles());
        }
        // Written: read again as the files stand, nothing left to save.
        QCOMPARE(cell(1, StringTableModel::Number), QStringLiteral("war3map.w3a"));
        QCOMPARE(cell(1, StringTableModel::Text), QStringLiteral("Boule de feu"));
        QVERIFY(!strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());
        QVERIFY(!strings->Summary().contains(QStringLiteral("modifiée")));
    }

    // The object file saved by another editor while the window held the map: the save is
    // refused in a message naming the file, and the other editor's bytes stay, never written
    // over with the edit made on the old ones.
    void anObjectFileChangedOnDiskSinceOpeningIsNotWrittenOver_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::newRow("dossier") << false;
        QTest::newRow("archive") << true;
    }
    void anObjectFileChangedOnDiskSinceOpeningIsNotWrittenOver()
    {
        QFETCH(bool, archived);
        const QString map = OpenTheMap(archived);
        MapStringsWindow* strings = window->MapStrings();
        TakeRow(1);
        Find<MultiLineTextBox>("Text1")->SetText(QString::fromStdString(kMended));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        // A string of the table edited too: refused with the object file, it is not written
        // alone, which would leave the map half saved.
        TakeRow(0);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Autre texte"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        const std::map<std::string, std::string> elsewhere = MapFiles("Saisi ailleurs");
        // An earlier test's save may have left a backup: it stays as it is.
        const QString backup = map + QStringLiteral(".bak");
        const bool backedUp = QFile::exists(backup);
        const std::string backupBytes = backedUp ? test::FileText(backup.toStdString()) : "";
        if (archived) {
            test::MakeMap(map.toStdString(), elsewhere);
        } else {
            std::ofstream(QDir(map).filePath(QStringLiteral("war3map.w3a")).toStdString(),
                          std::ios::binary)
                << elsewhere.at("war3map.w3a");
        }
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        strings->View()->setFocus();
        QString message;
        AnswerNextMessage(this, &message, QMessageBox::Ok);
        QTest::keyClick(strings->View(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(message.contains(QStringLiteral("war3map.w3a a changé sur le disque depuis "
                                                 "l'ouverture de la carte")),
                 qPrintable(message));
        QCOMPARE(Files(map, archived), elsewhere);
        QCOMPARE(QFile::exists(backup), backedUp);
        if (backedUp) {
            QCOMPARE(test::FileText(backup.toStdString()), backupBytes);
        }
    }

    // The same inline string replaced twice, then taken back twice: each step shows the text
    // before it, and the second leaves nothing edited, the file as it was.
    void anInlineStringReplacedTwiceIsTakenBackStepByStep()
    {
        const QString map = OpenTheMap(false);
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        const QAbstractItemModel* model = view->model();
        const auto text = [model] {
            return model->index(1, StringTableModel::Text).data().toString();
        };
        auto* replace = strings->findChild<QPushButton*>("ChainesRemplacer");
        TakeRow(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Premier"));
        QTest::mouseClick(replace, Qt::LeftButton);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Second"));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(text(), QStringLiteral("Second"));
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("Premier"));
        QVERIFY(strings->Model()->AnyEdited());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("Boule rouge"));
        QVERIFY(!strings->Model()->AnyEdited());
        QVERIFY(!strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Files(map, false), MapFiles());
    }

    // A script's literal is checked and can be read in the main text, never written: the
    // button says why.
    void aScriptsLiteralIsListedAndCheckedButNotWritten()
    {
        const QString map = OpenTheMap(false);
        MapStringsWindow* strings = window->MapStrings();
        const QAbstractItemModel* model = strings->View()->model();
        const auto cell = [model](int column) { return model->index(2, column).data().toString(); };
        QCOMPARE(cell(StringTableModel::Number), QStringLiteral("war3map.j"));
        QCOMPARE(cell(StringTableModel::Where), QStringLiteral("script"));
        QCOMPARE(cell(StringTableModel::Object), QStringLiteral("war3map.j:2:46"));
        QCOMPARE(cell(StringTableModel::Field), QStringLiteral("DisplayTextToForce"));
        QCOMPARE(cell(StringTableModel::Kind), QStringLiteral("message"));
        QCOMPARE(cell(StringTableModel::Problems), QStringLiteral("1 remarque"));
        QVERIFY(model->index(2, StringTableModel::Text)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("lues, jamais réécrites")));
        TakeRow(2);
        QCOMPARE(Text("Text1"), QStringLiteral("Bonjour |cffff0000a"));
        QCOMPARE(window->GamePreview()->Kind(), TextKind::Message);
        auto* replace = strings->findChild<QPushButton*>("ChainesRemplacer");
        QVERIFY(!replace->isEnabled());
        QCOMPARE(replace->text(), QStringLiteral("Remplacer la chaîne"));
        QVERIFY2(replace->toolTip().contains(QStringLiteral("Les chaînes du script sont lues, "
                                                            "jamais réécrites")),
                 qPrintable(replace->toolTip()));
        QCOMPARE(replace->accessibleDescription(), replace->toolTip());
        // Only problems: both inline rows have a remark only, the table's string none.
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(Files(map, false), MapFiles());
    }

    // The summary line counts the inline strings beside the table's, and their errors among
    // the strings with errors, as their rows tell them: an inline Tip the game cannot load is
    // one, mended in the window it is none before it is saved.
    void theSummaryCountsTheInlineStringsErrors()
    {
        OpenTheMap(false, MapFiles(std::string(1100, 'x')));
        MapStringsWindow* strings = window->MapStrings();
        const QAbstractItemModel* model = strings->View()->model();
        QVERIFY(model->index(1, StringTableModel::Problems)
                    .data()
                    .toString()
                    .startsWith(QStringLiteral("1 erreur")));
        QCOMPARE(strings->Summary(),
                 QStringLiteral("war3map.wts : 1 chaîne et 2 en ligne, 1 avec des erreurs"));
        TakeRow(1);
        Find<MultiLineTextBox>("Text1")->SetText(QString::fromStdString(kMended));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QCOMPARE(strings->Summary(),
                 QStringLiteral("war3map.wts : 1 chaîne et 2 en ligne, 0 avec des erreurs — "
                                "modifiée"));
    }

    // An inline edit not yet written is settled on closing, as a table's is: the question names
    // the object file, and not saving reads the files again.
    void closingWithAnInlineEditAsksToSaveIt()
    {
        const QString map = OpenTheMap(false);
        MapStringsWindow* strings = window->MapStrings();
        TakeRow(1);
        Find<MultiLineTextBox>("Text1")->SetText(QString::fromStdString(kMended));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QString question;
        AnswerNextMessage(this, &question, QMessageBox::Discard);
        strings->close();
        QVERIFY2(question.contains(
                     QDir::toNativeSeparators(QDir(map).filePath(QStringLiteral("war3map.w3a")))),
                 qPrintable(question));
        QVERIFY(!strings->isVisible());
        QCOMPARE(Files(map, false), MapFiles());
        const QAbstractItemModel* model = strings->View()->model();
        QCOMPARE(model->index(1, StringTableModel::Text).data().toString(),
                 QStringLiteral("Boule rouge"));
        QVERIFY(!strings->Model()->AnyEdited());
        // The edits dropped, the table's string keeps the field the object data gives it.
        QCOMPARE(model->index(0, StringTableModel::Where).data().toString(),
                 QStringLiteral("objet"));
        QCOMPARE(model->index(0, StringTableModel::Field).data().toString(),
                 QStringLiteral("Name"));
    }

    // "Corriger les chaînes…" mends an object's inline string with the table's, in one step,
    // and leaves the script's literal as it is.
    void theShownInlineStringsAreFixedWithTheTables()
    {
        const std::string script = "function main takes nothing returns nothing\n"
                                   "    call DisplayTextToForce(GetPlayersAll(), \"Un b||r\")\n"
                                   "endfunction\n";
        const QString map = OpenTheMap(false, MapFiles("Un a||r", script));
        MapStringsWindow* strings = window->MapStrings();
        const auto text = [strings](std::size_t at) {
            const std::string_view current = strings->Model()->Inline()->CurrentText(at);
            return QString::fromUtf8(current.data(), static_cast<qsizetype>(current.size()));
        };
        // Shown with the strings that have problems, it leaves them once mended.
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        const QAbstractItemModel* shown = strings->View()->model();
        QCOMPARE(shown->rowCount(), 2);
        QCOMPARE(shown->index(0, StringTableModel::Number).data().toString(),
                 QStringLiteral("war3map.w3a"));
        QString told;
        AnswerNextMessage(this, &told, QMessageBox::Ok);
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesCorriger"), Qt::LeftButton);
        QCOMPARE(shown->rowCount(), 1);
        QCOMPARE(shown->index(0, StringTableModel::Number).data().toString(),
                 QStringLiteral("war3map.j"));
        QVERIFY2(told.contains(QStringLiteral("1 chaîne corrigée")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("war3map.w3a : A000, Tip, niveau 2 : ")),
                 qPrintable(told));
        QCOMPARE(text(0), QStringLiteral("Un a|r"));
        QCOMPARE(text(1), QStringLiteral("Un b||r"));
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        strings->View()->setFocus();
        QTest::keyClick(strings->View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(0), QStringLiteral("Un a||r"));
        QTest::keyClick(strings->View(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(strings->View(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Files(map, false).at("war3map.w3a"), Abilities("Un a|r"));
        QCOMPARE(Files(map, false).at("war3map.j"), script);
    }

    // An inline Ubertip is drawn under its object's Tip at its level: inline where the object
    // data holds it so, else the table's string its data refers to; another object's Tip, or
    // another level's, is not its title.
    void anInlineUbertipIsTheBodyUnderItsObjectsTip()
    {
        testing::MapFileWriter abilities;
        abilities.Int(2).Int(0).Int(3);
        abilities.Id("AHbz").Id("A001").Int(1);
        abilities.Id("atp1").Int(3).Int(2).Int(0).Text("Autre objet").Int(0);
        abilities.Id("AHbz").Id("A000").Int(3);
        abilities.Id("atp1").Int(3).Int(1).Int(0).Text("Autre niveau").Int(0);
        abilities.Id("atp1").Int(3).Int(2).Int(0).Text("Titre en ligne").Int(0);
        abilities.Id("aub1").Int(3).Int(2).Int(0).Text("Corps en ligne").Int(0);
        abilities.Id("AHbz").Id("A002").Int(2);
        abilities.Id("atp1").Int(3).Int(1).Int(0).Text("TRIGSTR_002").Int(0);
        abilities.Id("aub1").Int(3).Int(1).Int(0).Text("Corps sous la table").Int(0);
        testing::MapFileWriter units;
        units.Int(2).Int(0).Int(1).Id("hfoo").Id("h000").Int(1);
        units.Id("utip").Int(3).Text("TRIGSTR_001").Int(0);
        OpenTheMap(false, {{"war3map.wts", "STRING 1\r\n{\r\nTitre d'une unité\r\n}\r\n"
                                           "STRING 2\r\n{\r\nTitre de la table\r\n}\r\n"},
                           {"war3map.w3a", abilities.Bytes()},
                           {"war3map.w3u", units.Bytes()}});
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        GamePreviewWindow* preview = window->GamePreview();
        QTRY_VERIFY(preview->isVisible());
        GameTextView* view = preview->View();
        const auto title = [view]() {
            return view->Title() ? QString::fromStdString(view->Title()->shown) : QString();
        };
        const QAbstractItemModel* model = window->MapStrings()->View()->model();
        const auto rowOf = [model](const QString& text) {
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, StringTableModel::Text).data().toString() == text) {
                    return row;
                }
            }
            return -1;
        };
        TakeRow(rowOf(QStringLiteral("Corps en ligne")));
        QCOMPARE(preview->Kind(), TextKind::Tooltip);
        QTRY_COMPARE(title(), QStringLiteral("Titre en ligne"));
        TakeRow(rowOf(QStringLiteral("Corps sous la table")));
        QTRY_COMPARE(title(), QStringLiteral("Titre de la table"));
    }

private:
    // The map's files written, a folder dropped on the main window or an archive opened with
    // Ctrl+O and the real file dialog.
    QString OpenTheMap(bool archived, const std::map<std::string, std::string>& files = MapFiles())
    {
        const QString map =
            folder.filePath(archived ? QStringLiteral("carte.w3x") : QStringLiteral("carte"));
        if (archived) {
            test::MakeMap(map.toStdString(), files);
            QTimer::singleShot(0, this, [map] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name != nullptr);
                name->setText(map);
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
            // The dialog gone, the main window is made active again, as the desktop makes it.
            window->activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        } else {
            QDir().mkpath(map);
            for (const auto& [name, bytes] : files) {
                std::ofstream(QDir(map).filePath(QString::fromStdString(name)).toStdString(),
                              std::ios::binary)
                    << bytes;
            }
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(map)});
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &drop);
        }
        [&] { QTRY_VERIFY(window->MapStrings()->isVisible()); }();
        return map;
    }

    std::map<std::string, std::string> Files(const QString& map, bool archived) const
    {
        if (archived) {
            return test::Contents(map.toStdString());
        }
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(map.toStdString())) {
            files[entry.path().filename().string()] = test::FileText(entry.path().string());
        }
        return files;
    }

    void TakeRow(int row)
    {
        QTableView* view = window->MapStrings()->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    QTemporaryDir folder;
};

QTEST_MAIN(MapInlineWindowTest)
#include "map_inline_window_test.moc"
