/*
 * Tests where PageFile puts its page and what it deletes, on a real file system. Each test gets
 * two fresh temporary folders: one stands for the folder the page should go to, the other holds
 * the file that planted links point at. Write and Commit return an optional FileError, so a
 * negated call in a check means success. Many tests end the PageFile's scope, or call Remove,
 * before they look at what is left on disk.
 */
#include "platform/files/file_error.h"
#include "platform/files/page_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <unistd.h>

using namespace tintomat;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the tests compare with contents that are not
    // empty: a missing page then fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check returns from this helper only; the test that called it is marked as failed
    // but runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Nothing but the named entries stands in the folder: no temporary file is left behind.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class PageFileTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row, so no row sees another's
        // files. The two paths below are only names: nothing stands there until a test creates it.
        folder.reset(new QTemporaryDir);
        target.reset(new QTemporaryDir);
        page = folder->filePath(QStringLiteral("lol.html"));
        victim = target->filePath(QStringLiteral("precious"));
    }

    void writesBesideAndDeletesOnlyItsOwnPage()
    {
        {
            PageFile file(folder->path(), QStringLiteral("lol.html"));
            QVERIFY(!file.Write("one"));
            QVERIFY(!file.Write("two"));
            QCOMPARE(file.Path(), page);
            QCOMPARE(ReadAll(page), QByteArray("two"));
            QCOMPARE(Entries(folder->path()), QStringList{QStringLiteral("lol.html")});
        }
        // The PageFile went out of scope above, and its destructor took the page with it.
        QVERIFY(!QFileInfo::exists(page));
    }

    void aPageInStepsStandsOnlyOnceCommittedAndADroppedOneLeavesNothing()
    {
        PageFile file(folder->path(), QStringLiteral("lol.html"));
        QVERIFY(!file.Write("before"));
        {
            PageDraft dropped = file.StartPage();
            dropped.Append("half a ");
            // The two entries are the committed page and the draft's own file, which goes when the
            // draft leaves its scope uncommitted.
            QCOMPARE(Entries(folder->path()).size(), 2);
        }
        QCOMPARE(Entries(folder->path()), QStringList{QStringLiteral("lol.html")});
        QCOMPARE(ReadAll(page), QByteArray("before"));

        PageDraft draft = file.StartPage();
        draft.Append("in ");
        draft.Append("steps");
        // Appending leaves the old page readable in full; only Commit, which takes the draft over
        // by move, puts the new text in its place.
        QCOMPARE(ReadAll(page), QByteArray("before"));
        QVERIFY(!file.Commit(std::move(draft)));
        QCOMPARE(ReadAll(page), QByteArray("in steps"));
        QCOMPARE(Entries(folder->path()), QStringList{QStringLiteral("lol.html")});
        file.Remove();
        QVERIFY(!QFileInfo::exists(page));
    }

    void aFileThatReplacedThePageIsNotDeleted()
    {
        PageFile file(folder->path(), QStringLiteral("lol.html"));
        QVERIFY(!file.Write("ours"));
        // The new file has the same path as the page, so the name alone cannot tell Remove whether
        // the file is its own.
        QVERIFY(QFile::remove(page));
        WriteFile(page, "the user's");
        file.Remove();
        QCOMPARE(ReadAll(page), QByteArray("the user's"));
    }

    void plantedLinksAreNeverFollowed_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }

    void plantedLinksAreNeverFollowed()
    {
        QFETCH(bool, dangling);
        if (!dangling) {
            WriteFile(victim, "keep me");
        }
        // The symbolic link stands at the page's path and points to the victim, which need not
        // exist. Opening the page's path for writing would follow it and overwrite the victim, or
        // create it in the dangling case.
        QVERIFY(QFile::link(victim, page));
        {
            PageFile file(folder->path(), QStringLiteral("lol.html"));
            QVERIFY(!file.Write("page"));
            // The link is left alone; the page went into a private folder.
            QVERIFY(!file.Path().startsWith(folder->path()));
            QCOMPARE(ReadAll(file.Path()), QByteArray("page"));
        }
        QVERIFY(QFileInfo(page).isSymLink());
        // QFileInfo::exists follows links, so it is asked about the victim's own path: a dangling
        // link's target must still be absent after the write.
        QCOMPARE(QFileInfo::exists(victim), !dangling);
        if (!dangling) {
            QCOMPARE(ReadAll(victim), QByteArray("keep me"));
        }
    }

    // Unlike a link that was there before the first write, this one does not send the page
    // elsewhere: the page already has its place, and the second write puts a new file where the
    // link stands. Remove then deletes that file as the program's own.
    void aLinkPlantedBetweenTwoWritesIsReplacedNotFollowed()
    {
        WriteFile(victim, "keep me");
        PageFile file(folder->path(), QStringLiteral("lol.html"));
        QVERIFY(!file.Write("first"));
        QVERIFY(QFile::remove(page));
        QVERIFY(QFile::link(victim, page));
        QVERIFY(!file.Write("second"));
        QCOMPARE(ReadAll(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo(page).isSymLink());
        QCOMPARE(ReadAll(page), QByteArray("second"));
        file.Remove();
        QVERIFY(!QFileInfo::exists(page));
        QCOMPARE(ReadAll(victim), QByteArray("keep me"));
    }

    // The page cannot take the place of a folder: told as a failure, with nothing left behind.
    void aFolderPlantedBetweenTwoWritesFailsTheWrite()
    {
        PageFile file(folder->path(), QStringLiteral("lol.html"));
        QVERIFY(!file.Write("first"));
        QVERIFY(QFile::remove(page));
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("lol.html")));
        // The first write settled the page in this folder, so the second fails here instead of
        // moving to a private folder, as a first write would.
        const std::optional<FileError> error = file.Write("second");
        QVERIFY(error);
        QCOMPARE(error->path, QDir::toNativeSeparators(page));
        QVERIFY(!error->reason.isEmpty());
        QVERIFY(QFileInfo(page).isDir());
        QCOMPARE(Entries(folder->path()), QStringList{QStringLiteral("lol.html")});
    }

    void aFolderInThePagesPlaceSendsItToThePrivateFolder()
    {
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("lol.html")));
        QString privateFolder;
        {
            PageFile file(folder->path(), QStringLiteral("lol.html"));
            QVERIFY(!file.Write("page"));
            // The folder's name is taken while the PageFile lives, since its destructor removes
            // the private folder and the check after the scope needs the path.
            privateFolder = QFileInfo(file.Path()).absolutePath();
            QVERIFY(privateFolder != folder->path());
            // The mask keeps the read and write bits of group and others, and none of them may be
            // set. Execute bits are not looked at.
            QCOMPARE(QFileInfo(privateFolder).permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteGroup | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            QVERIFY(!file.Write("again"));
            // A second write stays in the private folder of the first, so the page's address does
            // not change between writes.
            QCOMPARE(QFileInfo(file.Path()).absolutePath(), privateFolder);
        }
        QVERIFY(!QFileInfo::exists(privateFolder));
        QVERIFY(QFileInfo(page).isDir());
    }

    void systemFoldersAreNeverThePagesFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("system");
        QTest::newRow("installed program") << QStringLiteral("/usr/bin") << true;
        QTest::newRow("local install") << QStringLiteral("/usr/local/bin") << true;
        QTest::newRow("the folder itself") << QStringLiteral("/usr") << true;
        QTest::newRow("opt") << QStringLiteral("/opt/tintomat") << true;
        QTest::newRow("bin") << QStringLiteral("/bin") << true;
        QTest::newRow("sbin") << QStringLiteral("/sbin") << true;
        QTest::newRow("lib") << QStringLiteral("/lib/x86_64-linux-gnu") << true;
        // This begins with the characters of "/usr" but is another folder, so a match has to end
        // at a whole path component. The "/tmp/x/usr/bin" row shows that a system name further
        // inside a path does not count either.
        QTest::newRow("a name that only starts alike") << QStringLiteral("/usrlocal") << false;
        QTest::newRow("a user's build") << QStringLiteral("/home/ana/tintomat/build") << false;
        QTest::newRow("a user's bin") << QStringLiteral("/home/ana/bin") << false;
        QTest::newRow("temporary") << QStringLiteral("/tmp/x/usr/bin") << false;
    }

    void systemFoldersAreNeverThePagesFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, system);
        QCOMPARE(IsSystemFolder(path), system);
    }

    // Run as root, the program may write anywhere: its page still never goes beside it in a
    // system folder, nor into a folder that belongs to someone else.
    void aFolderNotTheUsersOwnSendsThePageToThePrivateFolder()
    {
        if (::geteuid() != 0) {
            QSKIP("needs root, to give a folder to another user");
        }
        // Root can write here whatever the owner, so a failed write cannot be what sends the page
        // away; the owner has to be looked at. The number only has to be a user other than root,
        // whose id is 0.
        QVERIFY(::chown(QFile::encodeName(folder->path()).constData(), 65534, 65534) == 0);
        PageFile file(folder->path(), QStringLiteral("lol.html"));
        QVERIFY(!file.Write("page"));
        QVERIFY(!file.Path().startsWith(folder->path()));
        QCOMPARE(Entries(folder->path()), QStringList());
        PageFile system(QStringLiteral("/usr/bin"), QStringLiteral("lol.html"));
        QVERIFY(!system.Write("page"));
        QVERIFY(!system.Path().startsWith(QStringLiteral("/usr/")));
    }

    void aFailureNamesTheFolderThatFailedInFrench()
    {
        const QByteArray oldTemp = qgetenv("TMPDIR");
        const QString missing = target->filePath(QStringLiteral("gone"));
        // Both places are made to fail: the program's folder does not exist, and neither does the
        // temporary folder, which Qt takes from TMPDIR. The error is expected to name the second.
        qputenv("TMPDIR", QFile::encodeName(missing));
        PageFile file(QStringLiteral("/nonexistent/tintomat"), QStringLiteral("lol.html"));
        const std::optional<FileError> error = file.Write("page");
        // This comes before the checks because a failed check returns at once and would leave the
        // later tests with a temporary folder that does not exist.
        qputenv("TMPDIR", oldTemp);
        QVERIFY(error);
        QCOMPARE(error->path, missing);
        QCOMPARE(error->reason, QStringLiteral("le dossier n'existe pas"));
        // With no page written anywhere there is no path to give.
        QVERIFY(file.Path().isEmpty());
    }

    void reasonsAreFrench_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << ENOSPC << QStringLiteral("plus de place sur le disque");
        QTest::newRow("permission") << EACCES << QStringLiteral("permission refusée");
        QTest::newRow("read-only")
            << EROFS << QStringLiteral("le système de fichiers est en lecture seule");
        // A number without a sentence of its own still gives a French reason, with the number in
        // it.
        QTest::newRow("unknown") << 4242 << QStringLiteral("erreur du système n° 4242");
    }

    void reasonsAreFrench()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QCOMPARE(FrenchReason(error), reason);
    }

private:
    // Resetting these in init deletes the previous test's folder with all that is in it.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QTemporaryDir> target;
    QString page;
    QString victim;
};

// The guiless main sets up a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(PageFileTest)
#include "page_file_test.moc"
