// "Chaînes de la carte" on map archives the test makes: a damaged archive refused in the same
// French words as on the command line, a signed map saved only once the user agrees.
#include "mapstrings/map_strings_window.h"
#include "platform/maps/map_archive.h"
#include "support/archive_maker.h"
#include "window_fixture.h"

#include <QTableView>
#include <QTemporaryDir>
#include <fstream>

using namespace tintomat;

// Each test scripts the fixture's `dialogs` in place of a user: it queues a path in `files`,
// presses Ctrl+O and then reads what the window told in `messages`. The window is opened anew for
// each test while `folder` is shared, which is why the two maps have different names. The path
// must be queued before the key press, and `saveAnswers` set before the click on the save button.
class MapArchiveWindowTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(folder.isValid() && Open()); }
    void cleanup() { Close(); }

    void aDamagedArchiveIsRefusedInWords()
    {
        const QString map = folder.filePath(QStringLiteral("abimee.w3x"));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the window opens it.
        std::ofstream(map.toStdString(), std::ios::binary) << test::CraftedMap(
            {test::ListOf({"war3map.wts"}),
             {"war3map.wts", "STRING 1\r\n{\r\nx\r\n}\r\n", 0x81000000, std::nullopt, 0x7FFFFFF0}});
        dialogs->files.push_back(map);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        // Waits for the message, and ends the test if none comes, so that `messages[0]` below
        // exists.
        QTRY_COMPARE(dialogs->messages.size(), 1);
        QVERIFY2(dialogs->messages[0].contains(
                     map + QStringLiteral("\r\nl'archive est abîmée : war3map.wts dit occuper")),
                 qPrintable(dialogs->messages[0]));
    }

    void aSignedMapIsSavedOnlyOnceTheUserAgrees()
    {
        const QString map = folder.filePath(QStringLiteral("signee.w3x"));
        test::MakeMap(map.toStdString(), {{"war3map.wts", "STRING 1\r\n{\r\nun\r\n}\r\n"}});
        // Append mode keeps the archive just made; a plain output stream would empty it. The mark
        // is 260 bytes, 4 of "NGIS" and 256 of filler.
        std::ofstream(map.toStdString(), std::ios::binary | std::ios::app)
            << "NGIS" << std::string(256, 'S');
        // Read after the mark is appended, so the comparison below covers the archive and its
        // signature.
        const std::string signedBytes = test::FileText(map.toStdString());
        dialogs->files.push_back(map);
        QTest::keyClick(Find<QPushButton>("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        // The first string taken into the main text from the keyboard, then mended there.
        strings->View()->setFocus();
        strings->View()->setCurrentIndex(strings->View()->model()->index(0, 0));
        QTest::keyClick(strings->View(), Qt::Key_Return);
        Find<MultiLineTextBox>("Text1")->SetText(QStringLiteral("deux"));
        // This changes the string held by the window only; the file is written by the save button.
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesRemplacer"), Qt::LeftButton);

        // Not now: the map as it was, the change still to save.
        dialogs->saveAnswers = {false};
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QVERIFY2(dialogs->messages.last().contains(
                     QStringLiteral("la carte est signée ; l'enregistrer retire sa signature")),
                 qPrintable(dialogs->messages.join(u'\n')));
        QCOMPARE(test::FileText(map.toStdString()), signedBytes);
        // Still enabled, so the refused edit is kept and the same button can be clicked again
        // below.
        QVERIFY(strings->findChild<QPushButton*>("ChainesEnregistrer")->isEnabled());

        dialogs->saveAnswers = {true};
        QTest::mouseClick(strings->findChild<QPushButton*>("ChainesEnregistrer"), Qt::LeftButton);
        QCOMPARE(test::Contents(map.toStdString()).at("war3map.wts"),
                 std::string("STRING 1\r\n{\r\ndeux\r\n}\r\n"));
        // The edit alone would not prove the signature was removed, so the file itself is asked.
        QVERIFY(!IsSignedArchive(map));
    }

private:
    QTemporaryDir folder;
};

QTEST_MAIN(MapArchiveWindowTest)
#include "map_archive_window_test.moc"
