/*
 * Runs TERMINATION_CHILD as a separate process, reads the path of its page from its output, sends
 * it a signal and expects the page to be gone. Each data row names a signal and, in the last, the
 * argument that opens a message. The path is printed from the child's event loop, so reading it
 * first makes sure the signal finds the program running.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>

class TerminationTest : public QObject
{
    Q_OBJECT
private slots:
    void signalsEndTheProgramAndRemoveThePage_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("state");
        QTest::newRow("kill") << SIGTERM << QString();
        QTest::newRow("Ctrl+C") << SIGINT << QString();
        QTest::newRow("terminal closed") << SIGHUP << QString();
        QTest::newRow("quit") << SIGQUIT << QString();
        QTest::newRow("kill while a message is open") << SIGTERM << QStringLiteral("modal");
    }

    void signalsEndTheProgramAndRemoveThePage()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, state);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(TERMINATION_CHILD),
                    state.isEmpty() ? QStringList() : QStringList{state});
        QVERIFY(child.waitForReadyRead(30000));
        const QString page = QString::fromLocal8Bit(child.readLine()).trimmed();
        QVERIFY(QFileInfo(page).isFile());
        QTest::qWait(100); // the modal message opens
        QCOMPARE(::kill(static_cast<pid_t>(child.processId()), signalNumber), 0);
        QVERIFY(child.waitForFinished(30000));
        // A child killed by the signal's default action would give CrashExit.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(page));
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
