// Where the tool windows open, on the small screens map authors still use: beside the main
// window, the main text left in reach; windows of their own that the main window can be raised
// over; where the user put them, the next time.
#include "gamepreview/game_preview_window.h"
#include "mapstrings/map_strings_window.h"
#include "mapstrings/string_table_model.h"
#include "platform/session/program_settings.h"
#include "window_fixture.h"
#include "workshop/gradient_workshop.h"

#include <QFile>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

using namespace tintomat;

namespace {

// The screen the tests run on, which main() gives the offscreen platform.
QSize screenSize(1024, 768);

} // namespace

class ToolWindowsTest : public QObject, private WindowFixture
{
    Q_OBJECT
private slots:
    void init()
    {
        // Nothing remembered from another run: each window opens where it opens the first time.
        ProgramSettings().clear();
        QVERIFY(folder.isValid());
        path = folder.filePath(QStringLiteral("war3map.wts"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("STRING 1\r\n{\r\nUn texte\r\n}\r\n");
        file.close();
        QVERIFY(Open());
        QCOMPARE(window->screen()->geometry().size(), screenSize);
    }
    void cleanup() { Close(); }

    // Each window as the user opens it, from the main window's keys: beside the main window and
    // clear of the main text (clear of each other too where the screen has the room, which
    // depends on the fonts the machine has).
    void theStringsAndThePreviewOpenBesideTheMainText()
    {
        const QRect text1(Find<QWidget>("Text1")->mapToGlobal(QPoint(0, 0)),
                          Find<QWidget>("Text1")->size());
        QVERIFY(window->screen()->availableGeometry().contains(text1));
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        GamePreviewWindow* preview = window->GamePreview();
        QTRY_VERIFY(preview->isVisible());
        // The strings themselves in sight at the size it opened with, their places a scroll
        // away.
        QTableView* view = strings->View();
        const QRect text = view->visualRect(view->model()->index(0, StringTableModel::Text));
        const QRect seen = view->viewport()->rect().intersected(text);
        QVERIFY2(seen.width() >= view->viewport()->width() / 2,
                 qPrintable(
                     QStringLiteral("%1 of %2").arg(seen.width()).arg(view->viewport()->width())));
        for (const QWidget* tool :
             {static_cast<QWidget*>(strings), static_cast<QWidget*>(preview)}) {
            const QRect place = tool->frameGeometry();
            // Clear of the main text; the main window's frame may be met where the fonts make
            // the windows wider than the room beside it.
            QVERIFY2(!place.intersects(text1), qPrintable(tool->objectName()));
            QVERIFY2(window->screen()->availableGeometry().contains(place),
                     qPrintable(tool->objectName()));
        }
    }

    // None stays above the main window: none is a tool window of the desktop, nor the main
    // window's transient, which window managers keep above it; the workshop, too wide to
    // stand beside it here, included.
    void theMainWindowCanBeRaisedOverThem()
    {
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(Button("Command3"), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(window->GamePreview()->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(Button("Command3"), Qt::Key_G, Qt::ControlModifier);
        QTRY_VERIFY(window->Workshop()->isVisible());
        for (QWidget* tool : {static_cast<QWidget*>(window->MapStrings()),
                              static_cast<QWidget*>(window->GamePreview()),
                              static_cast<QWidget*>(window->Workshop())}) {
            QCOMPARE(tool->windowType(), Qt::Window);
            QVERIFY(!tool->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(tool->windowHandle() != nullptr);
            QCOMPARE(tool->windowHandle()->transientParent(), nullptr);
        }
        // Raised and active over them, from any of them.
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The program still ends with the main window.
        QVERIFY(!window->Workshop()->testAttribute(Qt::WA_QuitOnClose));
    }

    // Narrow enough to stand beside the main window on a screen 1366 pixels wide.
    void theirLeastWidthFitsBesideTheMainWindowAt1366()
    {
        const int room = (1366 - window->frameGeometry().width()) / 2;
        QVERIFY2(window->MapStrings()->minimumSizeHint().width() <= room,
                 qPrintable(QString::number(window->MapStrings()->minimumSizeHint().width())));
        QVERIFY2(window->GamePreview()->minimumSizeHint().width() <= room,
                 qPrintable(QString::number(window->GamePreview()->minimumSizeHint().width())));
        // The workshop too: its parts scroll within it rather than widen it.
        QVERIFY2(window->Workshop()->minimumSizeHint().width() <= room,
                 qPrintable(QString::number(window->Workshop()->minimumSizeHint().width())));
    }

    // Moved by the user, closed and opened again, in this run or the next: where it was put.
    void aWindowComesBackWhereTheUserPutIt()
    {
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        const QRect put(40, 300, 400, 380);
        strings->setGeometry(put);
        QTest::keyClick(strings, Qt::Key_Escape);
        QTRY_VERIFY(!strings->isVisible());
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(strings->isVisible());
        QCOMPARE(strings->geometry(), put);
        QTest::keyClick(strings, Qt::Key_Escape);
        QTRY_VERIFY(!strings->isVisible());
        QVERIFY(Open());
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        QCOMPARE(window->MapStrings()->geometry(), put);
    }

    // Left partly beyond the screen's edge (a larger screen then, or one since unplugged): it
    // comes back whole in sight, as near as can be to where it was.
    void aWindowLeftBeyondTheScreenComesBackInSight()
    {
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        MapStringsWindow* strings = window->MapStrings();
        QTRY_VERIFY(strings->isVisible());
        const QRect screen = window->screen()->availableGeometry();
        strings->setGeometry(screen.right() - 150, 300, 400, 380);
        QTest::keyClick(strings, Qt::Key_Escape);
        QTRY_VERIFY(!strings->isVisible());
        QVERIFY(Open());
        dialogs->files.push_back(path);
        QTest::keyClick(Button("Command3"), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(window->MapStrings()->isVisible());
        const QRect back = window->MapStrings()->geometry();
        QVERIFY2(screen.contains(back), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(back.x())
                                                       .arg(back.y())
                                                       .arg(back.width())
                                                       .arg(back.height())));
        QCOMPARE(back.size(), QSize(400, 380));
        QCOMPARE(back.top(), 300);
    }

private:
    QTemporaryDir folder;
    QString path;
};

// The offscreen platform given a screen of the size the tests are about.
int main(int argc, char** argv)
{
    QTemporaryDir config;
    const QString screens = config.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!config.isValid() || !file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(
        QStringLiteral("{\"screens\": [{\"name\": \"ecran\", \"x\": 0, \"y\": 0, \"width\": %1, "
                       "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                       "\"dpr\": 1}]}")
            .arg(screenSize.width())
            .arg(screenSize.height())
            .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
    QApplication app(argc, argv);
    ToolWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tool_windows_test.moc"
