// "Chaînes de la carte" through its real paths: Ctrl+O and the file dialog, the context menu, a
// row activated into the main text, "Remplacer la chaîne", Ctrl+S, the question on close.
#include "cli/command_line.h"
#include "gamepreview/game_preview_window.h"
#include "gamepreview/game_text_view.h"
#include "map_file_writer.h"
#include "mapstrings/map_strings_window.h"
#include "mapstrings/string_table_model.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUrl>

using namespace tintomat;

namespace {

// The rows of the list count from 0, so row 2 is STRING 3. String 1 is the one with an error,
// string 2 has no comment line and so no field, and string 3 is a name. The tests rely on these
// three roles.
const QByteArray kTable =
    "STRING 1\r\n"
    "// Units: H042 (Changling), Ubertip (Tooltip - Extended)\r\n"
    "{\r\nOuvre |cffff0000rouge|r\r\net |xfin\r\n}\r\n"
    "STRING 2\r\n{\r\nUn texte sans champ\r\n}\r\n"
    "STRING 3\r\n// Abilities: A0B3 (Boule), Name (Name)\r\n{\r\nBoule\r\n}\r\n";

// A file that cannot be opened gives empty bytes, which then fail the comparison with the expected
// table.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MapStringsTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    // Runs before each test. The folder outlives the single test, so the table is written again
    // here: a change saved by one test must not reach the next. The file is closed before the
    // window opens, so that all its bytes are on disk.
    void init()
    {
        QVERIFY(folder.isValid());
        path = folder.filePath(QStringLiteral("war3map.wts"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kTable);
        file.close();
        QVERIFY(Open());
    }
    // Qt Test calls this after a failed test as well, so the window does not stay open for the
    // next one.
    void cleanup() { Close(); }

    void ctrlOOpensTheMapAndListsItsStrings()
    {
        // The answer must be waiting before the key is pressed.
        dialogs->files.push_back(path);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        QCOMPARE(strings->View()->model()->rowCount(), 3);
        QCOMPARE(strings->Summary(), QStringLiteral("war3map.wts : 3 chaînes, 1 avec des erreurs"));
        QVERIFY(strings->windowTitle().contains(strings->Summary()));
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Warcraft III Tintomat by Ondrel — war3map.wts : 3 chaînes, 1 avec "
                                "des erreurs"));
        const QModelIndex problems = strings->View()->model()->index(0, StringTableModel::Problems);
        QCOMPARE(problems.data().toString(), QStringLiteral("1 erreur"));
        // Filtered by a search, and by its problems.
        QTest::keyClicks(strings->findChild<QLineEdit*>("ChainesRecherche"),
                         QStringLiteral("A0B3"));
        // A0B3 stands only in the comment line of string 3, so the search has to look beyond the
        // bodies.
        QCOMPARE(strings->View()->model()->rowCount(), 1);
        // The search is emptied first, so that the check box filters alone; the one row left is
        // then string 1.
        strings->findChild<QLineEdit*>("ChainesRecherche")->clear();
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        QCOMPARE(strings->View()->model()->rowCount(), 1);
        // The strings without a field read as tooltips when asked: the second has no problem
        // either way, the count of errors stays.
        auto* unfielded = strings->findChild<QComboBox*>("ChainesSansChamp");
        // The kind given to strings without a field until the user picks another.
        QCOMPARE(unfielded->currentText(), QStringLiteral("Fragment joint à d'autres"));
        unfielded->setFocus();
        // Home picks the first entry, as a user would from the keyboard; the list needs the focus
        // for that.
        QTest::keyClick(unfielded, Qt::Key_Home);
        // Read from the model's check and not from the view, which still shows only the rows with
        // problems. Index 1 counts in the table's order and is string 2.
        QCOMPARE(strings->Model()->Check()->Strings()[1].kind, TextKind::Tooltip);
        // Sorted by size, largest first.
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        // The check box was just clicked a second time, so all three rows are sorted. String 1 has
        // the longest body and comes first.
        strings->View()->sortByColumn(StringTableModel::Bytes, Qt::DescendingOrder);
        QCOMPARE(strings->View()->model()->index(0, StringTableModel::Number).data().toString(),
                 QStringLiteral("1"));
    }

    void aStringGoesIntoTheMainTextAndBackThenTheMapIsSaved()
    {
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        // The name of the boule: into the main text, and the game preview reads it as a name.
        view->setFocus();
        // Return on the current row activates it. Row 2 is string 3, whose comment names the field
        // Name, hence the kind expected of the preview.
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(Text("Text1"), QStringLiteral("Boule"));
        QCOMPARE(window->GamePreview()->Kind(), TextKind::Name);
        auto* text1 = Find<MultiLineTextBox>("Text1");
        // The string replaces the main text as an edit that the box can undo and redo.
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Text("Text1") != QStringLiteral("Boule"));
        QTest::keyClick(text1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Text("Text1"), QStringLiteral("Boule"));
        text1->selectAll();
        // With everything selected, the typing replaces the old text instead of adding to it.
        QTest::keyClicks(text1, QStringLiteral("Boule de feu"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        // The star marks a string changed but not yet saved.
        QCOMPARE(view->model()->index(2, 0).data().toString(), QStringLiteral("3 *"));
        QVERIFY(strings->Summary().endsWith(QStringLiteral("— modifiée")));
        // Ctrl+S writes it: only that body differs.
        strings->activateWindow();
        // Qt gives a shortcut to the active window, so the key must wait until the strings window
        // is the active one.
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(strings, Qt::Key_S, Qt::ControlModifier);
        QByteArray expected = kTable;
        // The braces and line ends are part of the search: "Boule" also stands in the comment of
        // string 3, and a replacement of the bare word would change that line as well.
        expected.replace("{\r\nBoule\r\n}", "{\r\nBoule de feu\r\n}");
        QCOMPARE(FileBytes(path), expected);
        QCOMPARE(view->model()->index(2, 0).data().toString(), QStringLiteral("3"));
        // Written: nothing left to save, and the title says so.
        QVERIFY(!strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());
        QVERIFY(!strings->windowTitle().contains(QStringLiteral("modifiée")));
    }

    // What a row shows is kept from one paint to the next: a replacement shows at once, in
    // the cell and in what the search finds, letters matched whatever their case and accents.
    void aReplacedStringIsShownAndFoundByItsNewText()
    {
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        auto* search = strings->findChild<QLineEdit*>("ChainesRecherche");
        const auto text = [view](int row) {
            return view->model()->index(row, StringTableModel::Text).data().toString();
        };
        QCOMPARE(text(2), QStringLiteral("Boule"));
        QTest::keyClicks(search, QStringLiteral("boule"));
        QCOMPARE(view->model()->rowCount(), 1);
        search->clear();
        TakeString(2);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Hache gelée"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QCOMPARE(text(2), QStringLiteral("Hache gelée"));
        QCOMPARE(text(0), QStringLiteral("Ouvre rouge et |xfin"));
        QTest::keyClicks(search, QStringLiteral("boule"));
        QCOMPARE(view->model()->rowCount(), 0);
        search->clear();
        QTest::keyClicks(search, QStringLiteral("GELEE"));
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->model()->index(0, StringTableModel::Number).data().toString(),
                 QStringLiteral("3 *"));
        // Sorted by the visible text, the new one takes its place.
        search->clear();
        view->sortByColumn(StringTableModel::Text, Qt::AscendingOrder);
        QCOMPARE(text(0), QStringLiteral("Hache gelée"));
    }

    void closingWithChangesAsksToSaveThem()
    {
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        TakeString(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Nouveau"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        // Going back keeps the window and its change; not saving drops it; the file untouched.
        dialogs->saveAnswers = {std::nullopt, false};
        QTest::keyClick(strings, Qt::Key_Escape);
        QVERIFY(strings->isVisible());
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("sans être enregistrées")));
        QTest::keyClick(strings, Qt::Key_Escape);
        QTRY_VERIFY(!strings->isVisible());
        QCOMPARE(FileBytes(path), kTable);
        QVERIFY(!strings->Summary().contains(QStringLiteral("modifiée")));
        // Saving on the way out writes it.
        ChooseMapFromTheMenu();
        TakeString(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Nouveau"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        dialogs->saveAnswers = {true};
        QTest::keyClick(strings, Qt::Key_Escape);
        QTRY_VERIFY(!strings->isVisible());
        QVERIFY(FileBytes(path).contains("{\r\nNouveau\r\n}"));
    }

    // The main window's close is the program's end: the map's changes are settled first.
    void quittingWithChangesAsksToSaveThem()
    {
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        TakeString(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Dernier"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("— modifiée")));
        dialogs->saveAnswers = {std::nullopt, true};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(FileBytes(path), kTable);
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("avant de quitter")));
        QVERIFY(window->close());
        QVERIFY(FileBytes(path).contains("{\r\nDernier\r\n}"));
    }

    // The string the main text was taken from is the one "Remplacer" writes, whatever row is
    // current when it is clicked: the mended string that leaves the problems' filter, or a row
    // merely clicked since.
    void replacingWritesTheStringTakenNotTheCurrentRow()
    {
        const QByteArray table = "STRING 1213\r\n{\r\nUn |nffcc00Or|r\r\n}\r\n"
                                 "STRING 4063\r\n{\r\nDeux |nff0000Rouge|r\r\n}\r\n"
                                 "STRING 5000\r\n{\r\nRien\r\n}\r\n";
        WriteTable(table);
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        auto* replace = strings->findChild<QPushButton*>("ChainesRemplacer");
        QVERIFY(replace != nullptr);
        // Nothing taken yet: nothing to write into.
        QVERIFY(!replace->isEnabled());
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        QCOMPARE(view->model()->rowCount(), 2);
        TakeString(0);
        QCOMPARE(Text("Text1"), QStringLiteral("Un |nffcc00Or|r"));
        QCOMPARE(replace->text(), QStringLiteral("Remplacer la chaîne 1213"));
        QVERIFY(replace->isEnabled());
        // Mended in the game's preview.
        GamePreviewWindow* preview = window->GamePreview();
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(preview->isVisible());
        preview->Problems()->setFocus();
        preview->Problems()->setCurrentRow(0);
        QTest::mouseClick(preview->findChild<QPushButton*>("ApercuDuJeuCorriger"), Qt::LeftButton);
        QTRY_COMPARE(Text("Text1"), QStringLiteral("Un |cffffcc00Or|r"));
        QTest::mouseClick(replace, Qt::LeftButton);
        const StringTable* written = strings->Model()->Table();
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r"));
        QVERIFY(!written->Edited(1));
        // Mended, it left the filter; 4063 is the one row shown and current.
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("4063"));
        // Typed again and replaced again: still 1213.
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text1, QStringLiteral(" !"));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r !"));
        QVERIFY(!written->Edited(1));
        // Another row merely clicked: the string taken stays the one written.
        QTest::mouseClick(strings->findChild<QCheckBox*>("ChainesAProblemes"), Qt::LeftButton);
        const QModelIndex other = view->model()->index(2, StringTableModel::Kind);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(other).center());
        QCOMPARE(view->currentIndex().row(), 2);
        QTest::keyClicks(text1, QStringLiteral("?"));
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r !?"));
        QVERIFY(!written->Edited(2));
        // Each replacement one step back in the strings window, and forward again.
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r !"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r"));
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!written->Edited(0));
        QVERIFY(!strings->Summary().contains(QStringLiteral("modifiée")));
        QVERIFY(!strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(written->CurrentText(0), std::string_view("Un |cffffcc00Or|r"));
        // Saved: the file holds the taken string's new text alone, and the history ends there.
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QByteArray expected = table;
        expected.replace("Un |nffcc00Or|r", "Un |cffffcc00Or|r");
        QCOMPARE(FileBytes(path), expected);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FileBytes(path), expected);
        QVERIFY(!strings->Model()->Table()->AnyEdited());
        // Still taken after the save; the main text cleared, no more.
        QCOMPARE(replace->text(), QStringLiteral("Remplacer la chaîne 1213"));
        text1->setFocus();
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_Delete);
        QVERIFY(!replace->isEnabled());
        QCOMPARE(replace->text(), QStringLiteral("Remplacer la chaîne"));
    }

    // A string taken from the translation beside is written there, and the question on quitting
    // names the translation's table, which "Enregistrer" writes, not the map's own.
    void aTranslationsReplacementIsNamedOnQuitting()
    {
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        const QByteArray french = "STRING 1\r\n{\r\nUn\r\n}\r\nSTRING 3\r\n{\r\nBoule\r\n}\r\n";
        WriteLocale(locale, french);
        dialogs->files.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(strings->Model()->Translation() != nullptr);
        TakeString(2);
        auto* replace = strings->findChild<QPushButton*>("ChainesRemplacer");
        QCOMPARE(replace->text(), QStringLiteral("Remplacer la chaîne 3 (traduction)"));
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Boule de feu"));
        QTest::mouseClick(replace, Qt::LeftButton);
        QVERIFY(strings->Model()->Translation()->AnyEdited());
        QVERIFY(!strings->Model()->Table()->AnyEdited());
        dialogs->saveAnswers = {std::nullopt};
        QVERIFY(!window->close());
        const QString asked = dialogs->messages.last();
        QVERIFY2(asked.contains(QDir::toNativeSeparators(locale + QStringLiteral("/war3map.wts"))),
                 qPrintable(asked));
        QVERIFY2(!asked.contains(QDir::toNativeSeparators(path)), qPrintable(asked));
        // Another language chosen, the edit let go when asked: the string taken from the other
        // table is no longer there.
        dialogs->saveAnswers = {false};
        QTest::keyClick(languages, Qt::Key_Up);
        QTRY_VERIFY(strings->Model()->Translation() == nullptr);
        QVERIFY(dialogs->messages.last().contains(QStringLiteral("une autre traduction")));
        QVERIFY(!replace->isEnabled());
        QCOMPARE(FileBytes(locale + QStringLiteral("/war3map.wts")), french);
    }

    // Another translation chosen while the one shown has edits not yet written: asked first;
    // going back keeps them and the translation shown, saving writes them to its own table.
    void anotherTranslationFirstSettlesTheEditsOfTheOneShown()
    {
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        const QString table = locale + QStringLiteral("/war3map.wts");
        const QByteArray french = "STRING 1\r\n{\r\nUn\r\n}\r\nSTRING 3\r\n{\r\nBoule\r\n}\r\n";
        WriteLocale(locale, french);
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(strings->Model()->Translation() != nullptr);
        TakeString(2);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Boule de feu"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QVERIFY(strings->Model()->Translation()->AnyEdited());

        dialogs->messages.clear();
        dialogs->saveAnswers = {std::nullopt};
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(QDir::toNativeSeparators(table)),
                 qPrintable(dialogs->messages[0]));
        QCOMPARE(languages->currentText(), QStringLiteral("frFR"));
        QVERIFY(strings->Summary().contains(QStringLiteral("traduction : frFR")));
        QVERIFY(strings->Model()->Translation()->AnyEdited());
        QCOMPARE(FileBytes(table), french);

        dialogs->saveAnswers = {true};
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(strings->Summary().contains(QStringLiteral("traduction : deDE")));
        QCOMPARE(FileBytes(table),
                 QByteArray("STRING 1\r\n{\r\nUn\r\n}\r\nSTRING 3\r\n{\r\nBoule de feu\r\n}\r\n"));
        QCOMPARE(FileBytes(path), kTable);
        QVERIFY(QDir(folder.filePath(QStringLiteral("_Locales"))).removeRecursively());
    }

    // A language just started is in step with its source but not on the disk: "Synchroniser la
    // langue" makes its folder and table, the source's bytes, and says so.
    void aNewLanguageIsWrittenBySynchronizing()
    {
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        ChooseLanguage(QStringLiteral("Nouvelle langue : allemand (deDE)"));
        auto* synchronize = strings->findChild<QPushButton*>("ChainesSynchroniser");
        QTRY_VERIFY(synchronize->isEnabled());
        const QString german = folder.filePath(QStringLiteral("_Locales/deDE.w3mod/war3map.wts"));
        QVERIFY(!QFileInfo::exists(german));
        dialogs->messages.clear();
        QTest::mouseClick(synchronize, Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(
                     QStringLiteral("table de la langue créée d'après la source")),
                 qPrintable(dialogs->messages[0]));
        QCOMPARE(FileBytes(german), kTable);
        QCOMPARE(FileBytes(path), kTable);
        QVERIFY(!strings->Model()->Translation()->AnyEdited());
        QVERIFY(QDir(folder.filePath(QStringLiteral("_Locales"))).removeRecursively());
    }

    // Hovering the problems' count tells its messages, as a screen reader's description does;
    // the translation's column tells its own.
    void aProblemsCellListsItsMessages()
    {
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        const QModelIndex problems = view->model()->index(0, StringTableModel::Problems);
        QCOMPARE(problems.data().toString(), QStringLiteral("1 erreur"));
        const QPoint at = view->visualRect(problems).center();
        QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        const QString told = QToolTip::text();
        QVERIFY2(told.startsWith(QStringLiteral("Erreur : ")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("|x")), qPrintable(told));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        QVERIFY(table != nullptr && table->tableInterface() != nullptr);
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, StringTableModel::Problems);
        QVERIFY(cell != nullptr);
        QCOMPARE(cell->text(QAccessible::Description), told);
        // Free of problems: nothing to tell.
        QCOMPARE(view->model()->index(1, StringTableModel::Problems).data(Qt::ToolTipRole),
                 QVariant());
    }

    // A long colored translation is cut with "…" at its cell's edge: none of its color in the
    // next column.
    void aColoredCellDrawsWithinItsRectangle()
    {
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        QVERIFY(QDir().mkpath(locale));
        const QByteArray red = "|cffff0000" + QByteArray(200, 'M') + "|r";
        WriteTable("STRING 1\r\n{\r\n" + red + "\r\n}\r\n");
        QFile file(locale + QStringLiteral("/war3map.wts"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("STRING 1\r\n{\r\n|cffff0000" + QByteArray(200, 'W') + "|r\r\n}\r\n");
        file.close();
        dialogs->files.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTableView* view = strings->View();
        QTRY_VERIFY(!view->isColumnHidden(StringTableModel::Translated));
        strings->resize(900, 300);
        view->horizontalHeader()->resizeSection(StringTableModel::Text, 120);
        view->horizontalHeader()->resizeSection(StringTableModel::Translated, 120);
        QCOMPARE(view->model()->index(0, StringTableModel::Parity).data().toString(), QString());
        const QImage drawn = view->viewport()->grab().toImage();
        const auto reddish = [&](const QRect& rect) {
            int count = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QColor c =
                        drawn.pixelColor(x * drawn.width() / view->viewport()->width(),
                                         y * drawn.height() / view->viewport()->height());
                    count += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
                }
            }
            return count;
        };
        const QRect text = view->visualRect(view->model()->index(0, StringTableModel::Text));
        const QRect translated =
            view->visualRect(view->model()->index(0, StringTableModel::Translated));
        const QRect next = view->visualRect(view->model()->index(0, StringTableModel::Parity));
        QVERIFY(reddish(text) > 0);
        QVERIFY(reddish(translated) > 0);
        QCOMPARE(reddish(next), 0);
    }

    // An Ubertip taken from the map is the box's body: its title is the same object's Tip, drawn
    // above it as the game draws it. A Tip is a title; a pasted body has no title of its own.
    void anUbertipIsTheBodyUnderItsObjectsTip()
    {
        WriteTable(
            "STRING 1\r\n// Units: H042 (Changling), Ubertip (Tooltip - Extended)\r\n{\r\n"
            "Forme changeante. Deuxième phrase.\r\n}\r\n"
            "STRING 2\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\n"
            "|cffffcc00E|rntraîner\r\n}\r\n"
            "STRING 3\r\n// Units: H043 (Autre), Tip (Tooltip)\r\n{\r\nAutre titre\r\n}\r\n");
        ChooseMapFromTheMenu();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        GamePreviewWindow* preview = window->GamePreview();
        QTRY_VERIFY(preview->isVisible());
        preview->resize(600, 400);
        preview->WidthChoice()->setCurrentIndex(0);
        GameTextView* view = preview->View();
        QAccessibleInterface* drawn = QAccessible::queryAccessibleInterface(view);
        QVERIFY(drawn != nullptr);
        TakeString(0);
        QCOMPARE(preview->Kind(), TextKind::Tooltip);
        QTRY_COMPARE(drawn->text(QAccessible::Value),
                     QStringLiteral("Entraîner\nForme changeante. Deuxième phrase."));
        // The title's line, then the body's half a line lower, as the game sets them.
        const int line = view->fontMetrics().lineSpacing();
        QList<int> bands = TextBands(view);
        QCOMPARE(bands.size(), 2);
        QVERIFY2(std::abs(bands[1] - bands[0] - (line + line / 2)) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(bands[0]).arg(bands[1])));
        // The title drawn in its own colors: the yellow E.
        QVERIFY(Yellowish(view) > 0);
        // A Tip is the title itself.
        TakeString(1);
        QCOMPARE(preview->Kind(), TextKind::TooltipTitle);
        QCOMPARE(preview->TextKindChoice()->currentText(),
                 QStringLiteral("Titre d'infobulle (Tip)"));
        QTRY_VERIFY(!view->Title().has_value());
        // The main text cleared, then typed: no longer from the map, no more title.
        TakeString(0);
        QTRY_VERIFY(view->Title().has_value());
        auto* text1 = Find<MultiLineTextBox>("Text1");
        text1->setFocus();
        text1->selectAll();
        QTest::keyClick(text1, Qt::Key_Delete);
        QTest::keyClicks(text1, QStringLiteral("Titre|nCorps"));
        QTRY_COMPARE(drawn->text(QAccessible::Value), QStringLiteral("Titre\nCorps"));
        QVERIFY(!view->Title().has_value());
        // A pasted body: its first line is no title, the next line right under it.
        bands = TextBands(view);
        QCOMPARE(bands.size(), 2);
        QVERIFY2(std::abs(bands[1] - bands[0] - line) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(bands[0]).arg(bands[1])));
    }

    // A map's folder dropped on the window opens its table; a text file does not.
    void aDroppedMapIsOpened()
    {
        // Plays a drop as Qt would deliver it and tells whether the window took it. The drop event
        // follows only when the drag was accepted on entering. Both events hold a pointer to the
        // data, which therefore has to live until the last one is handled.
        const auto drop = [this](const QString& dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(dropped)});
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &enter);
            if (!enter.isAccepted()) {
                return false;
            }
            QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &event);
            return true;
        };
        QVERIFY(!drop(folder.filePath(QStringLiteral("texte.txt"))));
        // The folder itself is dropped; the three strings expected come from the war3map.wts
        // inside it.
        QVERIFY(drop(folder.path()));
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->View()->model()->rowCount(), 3);
    }

    // A map folder whose object data uses a string: dropped on the window, the string's field and
    // level are the data's, though the comment says another; the others keep the comment's.
    void aMapFoldersDataGivesWhereAndLevel()
    {
        testing::MapFileWriter abilities;
        abilities.Int(2).Int(0).Int(1).Id("AHbz").Id("A0B3").Int(1);
        abilities.Id("atp1").Int(3).Int(2).Int(0).Text("TRIGSTR_003").Int(0);
        QFile file(folder.filePath(QStringLiteral("war3map.w3a")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(abilities.Bytes().data(), static_cast<qint64>(abilities.Bytes().size()));
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.path())});
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        const QAbstractItemModel* model = window->MapStrings()->View()->model();
        const auto cell = [model](int row, int column) {
            return model->index(row, column).data().toString();
        };
        QCOMPARE(model->headerData(StringTableModel::Where, Qt::Horizontal).toString(),
                 QStringLiteral("Où"));
        QCOMPARE(cell(2, StringTableModel::Where), QStringLiteral("objet"));
        QCOMPARE(cell(2, StringTableModel::Object), QStringLiteral("A0B3"));
        QCOMPARE(cell(2, StringTableModel::Field), QStringLiteral("Tip"));
        QCOMPARE(cell(2, StringTableModel::Level), QStringLiteral("2"));
        QCOMPARE(cell(2, StringTableModel::Kind), QStringLiteral("titre-infobulle"));
        QCOMPARE(cell(0, StringTableModel::Where), QStringLiteral("table"));
        QCOMPARE(cell(0, StringTableModel::Field), QStringLiteral("Ubertip"));
        QCOMPARE(cell(0, StringTableModel::Level), QString());
        // Saved, the table keeps the data's fields.
        TakeString(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Autre"));
        QTest::mouseClick(window->MapStrings()->findChild<QPushButton*>("ChainesRemplacer"),
                          Qt::LeftButton);
        QVERIFY(window->MapStrings()->Save());
        QCOMPARE(cell(2, StringTableModel::Level), QStringLiteral("2"));
    }

    // A Reforged map is a folder: Ctrl+Shift+O, and the main text's menu beside "Ouvrir une
    // carte…", choose one.
    void ctrlShiftOOpensAMapFolder()
    {
        dialogs->folders.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->View()->model()->rowCount(), 3);
        window->MapStrings()->close();
        dialogs->folders.push_back(folder.path());
        ChooseFromContextMenu(Find<MultiLineTextBox>("Text1"),
                              QStringLiteral("Ouvrir un dossier de carte…"));
        QTRY_VERIFY(window->MapStrings()->isVisible());
    }

    // "tintomat CARTE", as a file manager starts it: the window opens "Chaînes de la carte" on
    // that map; a command's name, two maps or a text file are no map for it.
    void theProgramStartedForAMapOpensIt()
    {
        const QByteArray table = path.toLocal8Bit();
        const QByteArray map = folder.path().toLocal8Bit();
        const QByteArray archive = folder.filePath(QStringLiteral("carte.W3X")).toLocal8Bit();
        const QByteArray text = folder.filePath(QStringLiteral("texte.txt")).toLocal8Bit();
        const auto given = [](std::vector<const char*> arguments) {
            arguments.insert(arguments.begin(), "tintomat");
            auto** argv = const_cast<char**>(arguments.data());
            const int argc = static_cast<int>(arguments.size());
            return std::make_pair(ArgumentsForTheWindow(argc, argv), MapForTheWindow(argc, argv));
        };
        QCOMPARE(given({table.constData()}), std::make_pair(true, std::optional<QString>(path)));
        QCOMPARE(given({"-style", "fusion", map.constData()}),
                 std::make_pair(true, std::optional<QString>(folder.path())));
        QCOMPARE(given({archive.constData(), "-reverse"}).second,
                 std::optional<QString>(folder.filePath(QStringLiteral("carte.W3X"))));
        QCOMPARE(given({"chaines", table.constData()}),
                 std::make_pair(false, std::optional<QString>()));
        QCOMPARE(given({table.constData(), map.constData()}),
                 std::make_pair(false, std::optional<QString>()));
        QCOMPARE(given({text.constData()}), std::make_pair(false, std::optional<QString>()));
        QCOMPARE(given({}), std::make_pair(true, std::optional<QString>()));

        window->OpenMap(*given({map.constData()}).second);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->View()->model()->rowCount(), 3);
        QVERIFY(window->windowTitle().contains(QStringLiteral("war3map.wts : 3 chaînes")));
    }

    // "Traduction :" starts a language the folder lacks: a copy of the source beside it, every
    // string still to translate, its table and folder made with the first save.
    void aNewLanguageIsStartedFromTheSource()
    {
        // A long string of the source, which would take the whole width for itself.
        QByteArray table = kTable;
        table.replace("Un texte sans champ", "Un texte sans champ" + QByteArray(300, 'x'));
        WriteTable(table);
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        QVERIFY(languages->isEnabled());
        ChooseLanguage(QStringLiteral("Nouvelle langue : allemand (deDE)"));
        QTableView* view = strings->View();
        QTRY_VERIFY(!view->isColumnHidden(StringTableModel::Translated));
        QVERIFY(strings->Summary().contains(QStringLiteral("traduction : deDE")));
        const auto cell = [view](int row, int column) {
            return view->model()->index(row, column).data().toString();
        };
        // The translation and its source share the width the window gives them: at the size
        // it opens with, the source's column made wider for it beforehand; then the problems'
        // column no more than it needs (the window wide enough for the place and level columns).
        const auto shared = [view] {
            const int source = view->columnWidth(StringTableModel::Text);
            const int translated = view->columnWidth(StringTableModel::Translated);
            return std::abs(source - translated) <= 1
                       ? QString()
                       : QStringLiteral("%1 %2").arg(source).arg(translated);
        };
        QTRY_COMPARE(shared(), QString());
        strings->resize(1100, 520);
        QTRY_COMPARE(strings->width(), 1100);
        QVERIFY(std::abs(view->columnWidth(StringTableModel::Text) -
                         view->columnWidth(StringTableModel::Translated)) <= 1);
        QVERIFY2(view->columnWidth(StringTableModel::Translated) >
                     view->columnWidth(StringTableModel::Parity),
                 qPrintable(QStringLiteral("%1 %2")
                                .arg(view->columnWidth(StringTableModel::Translated))
                                .arg(view->columnWidth(StringTableModel::Parity))));
        // At the window's least width, too.
        strings->resize(strings->minimumSizeHint());
        QTRY_COMPARE(strings->size(), strings->minimumSizeHint());
        const int source = view->columnWidth(StringTableModel::Text);
        const int translated = view->columnWidth(StringTableModel::Translated);
        QVERIFY2(std::abs(source - translated) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(source).arg(translated)));
        QVERIFY2(translated >= 8 * view->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(translated)));
        // The trigger's text, words of the source, is still to translate.
        QVERIFY2(cell(1, StringTableModel::Parity).contains(QStringLiteral("avertissement")),
                 qPrintable(cell(1, StringTableModel::Parity)));
        const QString german = folder.filePath(QStringLiteral("_Locales/deDE.w3mod/war3map.wts"));
        QVERIFY(!QFileInfo::exists(german));
        // Nothing of the source's own table changes: the language's file is made on saving.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(1, StringTableModel::Translated));
        QTest::keyClick(view, Qt::Key_Return);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Ein Text"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QCOMPARE(FileBytes(path), table);
        QVERIFY(QFileInfo::exists(german));
        QVERIFY(FileBytes(german).contains("Ein Text"));
        // The other tests' folder as it was.
        QVERIFY(QDir(folder.filePath(QStringLiteral("_Locales/deDE.w3mod"))).removeRecursively());
    }

    // "Corriger les chaînes…" makes the certain fixes in the strings shown, says each, and one
    // Ctrl+Z takes them all back; the map written has them.
    void theShownStringsAreFixedInOneStep()
    {
        const QByteArray broken = "STRING 1\r\n{\r\nBoule de cffffcc00feu|r\r\n}\r\n"
                                  "STRING 2\r\n{\r\nRien\r\n}\r\n"
                                  "STRING 3\r\n{\r\nUn a||r\r\n}\r\n"
                                  "STRING 4\r\n{\r\nCaché a||r\r\n}\r\n";
        WriteTable(broken);
        ChooseMapFromTheMenu();
        MapStringsWindow* strings = window->MapStrings();
        QTableView* view = strings->View();
        // String 4 is not shown: the search leaves it out.
        auto* search = strings->findChild<QLineEdit*>("ChainesRecherche");
        QTest::keyClicks(search, QStringLiteral("u"));
        QCOMPARE(view->model()->rowCount(), 2);
        auto* fix = strings->findChild<QPushButton*>("ChainesCorriger");
        QVERIFY(fix != nullptr && fix->isEnabled());
        dialogs->messages.clear();
        QTest::mouseClick(fix, Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(
                     QStringLiteral("2 chaînes corrigées (Ctrl+Z les rétablit toutes) :")),
                 qPrintable(dialogs->messages[0]));
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("chaîne 1 : ")));
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("chaîne 3 : ")));
        const StringTable* table = strings->Model()->Table();
        QCOMPARE(table->CurrentText(0), std::string_view("Boule de |cffffcc00feu|r"));
        QCOMPARE(table->CurrentText(2), std::string_view("Un a|r"));
        QCOMPARE(table->CurrentText(3), std::string_view("Caché a||r"));
        // One step back, and again.
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(strings->Model()->Table()->CurrentText(0),
                 std::string_view("Boule de cffffcc00feu|r"));
        QCOMPARE(strings->Model()->Table()->CurrentText(2), std::string_view("Un a||r"));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(strings->Model()->Table()->CurrentText(2), std::string_view("Un a|r"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QByteArray expected = broken;
        expected.replace("de cffffcc00feu", "de |cffffcc00feu").replace("Un a||r", "Un a|r");
        QCOMPARE(FileBytes(path), expected);
        // Nothing certain left: said so.
        dialogs->messages.clear();
        QTest::mouseClick(fix, Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("Aucune faute sûre")));
    }

    // With a translation beside, "Corriger les chaînes…" fixes its strings too, each said as the
    // translation's; one Ctrl+Z takes both tables back, and the save writes each into its own.
    void theTranslationShownIsFixedWithItsSource()
    {
        const QByteArray broken = "STRING 1\r\n{\r\nBoule de cffffcc00feu|r\r\n}\r\n"
                                  "STRING 2\r\n{\r\nRien\r\n}\r\n";
        WriteTable(broken);
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        const QByteArray french = "STRING 1\r\n{\r\nFeu |nffcc00rouge|r\r\n}\r\n"
                                  "STRING 2\r\n{\r\nRien\r\n}\r\n";
        WriteLocale(locale, french);
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(strings->Model()->Translation() != nullptr);
        dialogs->messages.clear();
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesCorriger"), Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(QStringLiteral("2 chaînes corrigées")),
                 qPrintable(dialogs->messages[0]));
        QVERIFY2(dialogs->messages[0].contains(QStringLiteral("chaîne 1 (traduction) : ")),
                 qPrintable(dialogs->messages[0]));
        QCOMPARE(strings->Model()->Translation()->CurrentText(0),
                 std::string_view("Feu |cffffcc00rouge|r"));
        QTableView* view = strings->View();
        strings->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strings));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(strings->Model()->Translation()->CurrentText(0),
                 std::string_view("Feu |nffcc00rouge|r"));
        QCOMPARE(strings->Model()->Table()->CurrentText(0),
                 std::string_view("Boule de cffffcc00feu|r"));
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QByteArray fixedSource = broken;
        fixedSource.replace("de cffffcc00feu", "de |cffffcc00feu");
        QCOMPARE(FileBytes(path), fixedSource);
        QByteArray fixedFrench = french;
        fixedFrench.replace("|nffcc00rouge", "|cffffcc00rouge");
        QCOMPARE(FileBytes(locale + QStringLiteral("/war3map.wts")), fixedFrench);
        QVERIFY(QDir(folder.filePath(QStringLiteral("_Locales"))).removeRecursively());
    }

    // A translation that cannot be written (no folder can be made for the new language) is
    // told, and the window closed with a save stays open with its edit.
    void aTranslationThatCannotBeWrittenKeepsTheWindowOpen()
    {
        QFile blocker(folder.filePath(QStringLiteral("_Locales")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        ChooseLanguage(QStringLiteral("Nouvelle langue : allemand (deDE)"));
        QTRY_VERIFY(strings->Model()->Translation() != nullptr);
        TakeString(1);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Ein Text"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QVERIFY(strings->Model()->Translation()->AnyEdited());
        dialogs->messages.clear();
        dialogs->saveAnswers = {true};
        QVERIFY(!strings->close());
        QVERIFY(strings->isVisible());
        QVERIFY2(dialogs->messages.last().contains(
                     QStringLiteral("La traduction n'a pas pu être enregistrée")),
                 qPrintable(dialogs->messages.join(u'\n')));
        QVERIFY(strings->Model()->Translation()->AnyEdited());
        QCOMPARE(FileBytes(path), kTable);
        // Let go, for the next test.
        dialogs->saveAnswers = {false};
        QVERIFY(strings->close());
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("_Locales"))));
    }

    // The maps opened are offered again in the main text's menu, newest first, kept between
    // runs.
    void aRecentMapIsOpenedFromTheMainTextsMenu()
    {
        ChooseMapFromTheMenu();
        dialogs->folders.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(window->MapStrings()->Summary().startsWith(QStringLiteral("war3map.wts")),
                     true);
        auto* recent = window->findChild<QMenu*>(QStringLiteral("CartesRecentes"));
        QVERIFY(recent != nullptr);
        QVERIFY(recent->actions().size() >= 2);
        QCOMPARE(recent->actions()[0]->text(), QDir::toNativeSeparators(folder.path()));
        QCOMPARE(recent->actions()[1]->text(), QDir::toNativeSeparators(path));
        // Another run of the window remembers them; the file is opened from there.
        QVERIFY(Open());
        window->MapStrings()->close();
        ChooseFromContextMenu(
            Find<MultiLineTextBox>("Text1"),
            QStringList{QStringLiteral("Cartes récentes"), QDir::toNativeSeparators(path)});
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->View()->model()->rowCount(), 3);
        QCOMPARE(window->findChild<QMenu*>(QStringLiteral("CartesRecentes"))->actions()[0]->text(),
                 QDir::toNativeSeparators(path));
    }

    // "Synchroniser la langue" brings the language shown in step with its source: written, told,
    // shown anew.
    void theLanguageShownIsBroughtInStep()
    {
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        const QByteArray french = "STRING 1\r\n{\r\nOuvre |cffff0000rouge|r\r\net |xfin\r\n}\r\n"
                                  "STRING 3\r\n{\r\nBoule\r\n}\r\n";
        WriteLocale(locale, french);
        OpenFolder();
        MapStringsWindow* strings = window->MapStrings();
        auto* synchronize = strings->findChild<QPushButton*>("ChainesSynchroniser");
        QVERIFY(synchronize != nullptr);
        QVERIFY(!synchronize->isEnabled());
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        QCOMPARE(languages->itemText(1), QStringLiteral("frFR"));
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(synchronize->isEnabled());
        dialogs->messages.clear();
        QTest::mouseClick(synchronize, Qt::LeftButton);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(
                     QStringLiteral("frFR : 1 chaîne ajoutée, 2 commentaires repris")),
                 qPrintable(dialogs->messages[0]));
        // The comments put in, the missing string added at the end, every other byte as it was.
        QCOMPARE(FileBytes(locale + QStringLiteral("/war3map.wts")),
                 QByteArray("STRING 1\r\n// Units: H042 (Changling), Ubertip (Tooltip - "
                            "Extended)\r\n{\r\nOuvre |cffff0000rouge|r\r\net |xfin\r\n}\r\n"
                            "STRING 3\r\n// Abilities: A0B3 (Boule), Name (Name)\r\n{\r\nBoule"
                            "\r\n}\r\nSTRING 2\r\n{\r\nUn texte sans champ\r\n}\r\n\r\n"));
        QCOMPARE(FileBytes(path), kTable);
        QTableView* view = strings->View();
        QCOMPARE(view->model()->index(1, StringTableModel::Translated).data().toString(),
                 QStringLiteral("Un texte sans champ"));
        QVERIFY(QDir(locale).removeRecursively());
    }

    // Ctrl+O with the real file dialog, answered as a user answers it.
    void ctrlOWithTheRealFileDialog()
    {
        // Opens the window again, this time with the real dialogs instead of those init opened it
        // with.
        QVERIFY(Open(std::make_unique<QtModalDialogs>()));
        // The dialog is modal and runs its own event loop while the key press below is still being
        // handled. The answer must therefore be scheduled beforehand, and it runs inside that
        // loop. A failed QVERIFY in here leaves only the lambda.
        QTimer::singleShot(0, this, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Ouvrir une carte"));
            // This is the object name of the name field in Qt's own file dialog; a native dialog
            // of the platform has no such child.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->View()->model()->rowCount(), 3);
    }

    // The file is never made, so opening it fails. Exactly one message is shown, and the strings
    // window stays hidden.
    void aMapThatCannotBeReadIsTold()
    {
        dialogs->files.push_back(folder.filePath(QStringLiteral("absente.w3x")));
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].contains(QStringLiteral("ne peut pas être ouverte")));
        QVERIFY(!window->MapStrings()->isVisible());
    }

    // A file that holds no entry is refused in the command line's own words, naming it.
    void aFileWithoutEntriesIsRefusedNamingWhatItHolds()
    {
        const QString utf16 = folder.filePath(QStringLiteral("utf16.wts"));
        QFile file(utf16);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xFE", 2));
        for (const char c : QByteArray("STRING 1\r\n{\r\nx\r\n}\r\n")) {
            file.write(QByteArray(1, c) + QByteArray(1, '\0'));
        }
        file.close();
        dialogs->files.push_back(utf16);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(
                     QStringLiteral("ce fichier n'est pas une table de chaînes : il est écrit en "
                                    "UTF-16")),
                 qPrintable(dialogs->messages[0]));
        QVERIFY(!window->MapStrings()->isVisible());
    }

    // A language of the map's folder beside its source: the translation's column and its
    // problems against the source; a row activated gives the translation, replaced and saved
    // into the translation's table, the source's untouched. Another table by "Comparer avec…".
    void aTranslationIsShownBesideItsSource()
    {
        const QString locale = folder.filePath(QStringLiteral("_Locales/frFR.w3mod"));
        const QByteArray french = "STRING 1\r\n{\r\nOuvre |cffff0000rouge|r\r\net |xfin\r\n}\r\n"
                                  "STRING 3\r\n{\r\nBoule\r\n}\r\n";
        WriteLocale(locale, french);
        dialogs->files.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        QTableView* view = strings->View();
        QVERIFY(view->isColumnHidden(StringTableModel::Translated));
        auto* languages = strings->findChild<QComboBox*>("ChainesLangue");
        // The folder's language, then the game's others to start.
        QCOMPARE(languages->itemText(1), QStringLiteral("frFR"));
        QCOMPARE(languages->count(), 14);
        QCOMPARE(languages->itemText(2), QStringLiteral("Nouvelle langue : allemand (deDE)"));
        languages->setFocus();
        QTest::keyClick(languages, Qt::Key_Down);
        QTRY_VERIFY(!view->isColumnHidden(StringTableModel::Translated));
        QVERIFY(strings->Summary().contains(QStringLiteral("traduction : frFR")));
        const auto cell = [view](int row, int column) {
            return view->model()->index(row, column).data().toString();
        };
        QCOMPARE(cell(1, StringTableModel::Translated), QStringLiteral("(manque)"));
        QCOMPARE(cell(1, StringTableModel::Parity), QStringLiteral("1 erreur : manque"));
        // The count's words, in its tooltip and for screen readers, the translation's cell too.
        const QModelIndex missing = view->model()->index(1, StringTableModel::Parity);
        const QString missingTold = missing.data(Qt::ToolTipRole).toString();
        QVERIFY2(missingTold.startsWith(QStringLiteral("Erreur : la chaîne 2")),
                 qPrintable(missingTold));
        QCOMPARE(missing.data(Qt::AccessibleDescriptionRole).toString(), missingTold);
        QCOMPARE(view->model()->index(1, StringTableModel::Translated).data(Qt::ToolTipRole),
                 QVariant(missingTold));
        // "Boule" left as it was: not translated.
        QCOMPARE(cell(2, StringTableModel::Parity), QStringLiteral("1 avertissement"));
        view->setFocus();
        view->setCurrentIndex(view->model()->index(2, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(Text("Text1"), QStringLiteral("Boule"));
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("Boule de feu"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);
        QCOMPARE(cell(2, StringTableModel::Parity), QString());
        QCOMPARE(cell(2, StringTableModel::Translated), QStringLiteral("Boule de feu"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QByteArray expected = french;
        expected.replace("{\r\nBoule\r\n}", "{\r\nBoule de feu\r\n}");
        QCOMPARE(FileBytes(locale + QStringLiteral("/war3map.wts")), expected);
        QCOMPARE(FileBytes(path), kTable);
        // Another table, chosen in the file dialog.
        dialogs->files.push_back(locale + QStringLiteral("/war3map.wts"));
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesComparer"), Qt::LeftButton);
        QVERIFY(strings->Summary().contains(QStringLiteral("traduction : war3map.wts")));
        QCOMPARE(cell(2, StringTableModel::Translated), QStringLiteral("Boule de feu"));
        // Another map opened: its own strings alone, its own languages.
        dialogs->files.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(!strings->Summary().contains(QStringLiteral("traduction")));
        QVERIFY(view->isColumnHidden(StringTableModel::Translated));
        QCOMPARE(languages->count(), 14);
    }

private:
    // The tops of the bands of rows the view's text is drawn in, from the top.
    static QList<int> TextBands(GameTextView* view)
    {
        const QImage image = view->viewport()->grab().toImage();
        QList<int> tops;
        bool inBand = false;
        for (int y = 0; y < image.height(); ++y) {
            bool lit = false;
            for (int x = 0; x < image.width() && !lit; ++x) {
                lit = image.pixelColor(x, y).lightness() > 170;
            }
            if (lit && !inBand) {
                tops << y;
            }
            inBand = lit;
        }
        return tops;
    }
    static int Yellowish(GameTextView* view)
    {
        const QImage image = view->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 200 && c.green() > 150 && c.blue() < 90 ? 1 : 0;
            }
        }
        return count;
    }

    // The row of the view activated from the keyboard: its string into the main text.
    void TakeString(int row)
    {
        QTableView* view = window->MapStrings()->View();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    // The entry `shown` of "Traduction :" chosen with the keyboard, as a user goes down the list.
    void ChooseLanguage(const QString& shown)
    {
        auto* languages = window->MapStrings()->findChild<QComboBox*>("ChainesLangue");
        const int offered = languages->findText(shown);
        QVERIFY(offered > 0);
        languages->setFocus();
        for (int at = languages->currentIndex(); at < offered; ++at) {
            QTest::keyClick(languages, Qt::Key_Down);
        }
    }

    // The folder's table of a language, made with its folder.
    void WriteLocale(const QString& locale, const QByteArray& bytes)
    {
        QVERIFY(QDir().mkpath(locale));
        QFile file(locale + QStringLiteral("/war3map.wts"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The map's folder chosen by Ctrl+Maj+O, its strings in sight.
    void OpenFolder()
    {
        dialogs->folders.push_back(folder.path());
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
    }

    void WriteTable(const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The other way in, by the main text's context menu, for tests that are not about opening. It
    // also brings the window back after it was closed. A failure here returns from this helper
    // only, not from the test.
    void ChooseMapFromTheMenu()
    {
        dialogs->files.push_back(path);
        ChooseFromContextMenu(Find<MultiLineTextBox>("Text1"), QStringLiteral("Ouvrir une carte…"));
        QTRY_VERIFY(window->MapStrings()->isVisible());
    }

    // One folder for all the tests, deleted with the test object. What a test adds to it, such as
    // the _Locales folder, is still there for any test that runs later; only the table at its root
    // is renewed.
    QTemporaryDir folder;
    // The table inside the folder, set again by init before each test.
    QString path;
};

// The class is declared in a .cpp file, so the code moc makes for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(MapStringsTest)
#include "map_strings_test.moc"
