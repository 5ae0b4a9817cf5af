/*
 * Runs PreviewCommand against recorded controls and checks what it leaves on screen and on disk. A
 * run takes the main text, turns its color codes into HTML, writes lol.html and sends the view to
 * that path, while a caption counts the codes. Between pieces of work the command calls
 * ProcessEvents, where a test can cancel, edit the text, close the window or start another run
 * inside the first. PreviewRun returns only when the run is over, so results are compared right
 * after it. Terminate then deletes the page that was written.
 */
#include "preview/preview_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace tintomat;

namespace {

// The controls of a render, recorded; each yield may play a part of the user.
class FakeControls : public PreviewControls
{
public:
    void SetRenderButtonVisible(bool visible) override { renderVisible = visible; }
    bool RenderButtonVisible() const override { return renderVisible; }
    void SetCancelButtonVisible(bool visible) override { cancelVisible = visible; }
    QString CounterCaption() const override { return counter; }
    void SetCounterCaption(const QString& caption) override
    {
        counter = caption;
        captions << caption;
    }
    // The text is fixed at this call, with its length in UTF-16 units, and handed over as a
    // function that gives the UTF-8 bytes. Counting its calls shows when and how often the command
    // asks for them.
    TakenText TakeMainText() const override
    {
        return {static_cast<std::size_t>(text.size()),
                [copy = text.toStdString(), count = &encodings] {
                    ++*count;
                    return copy;
                }};
    }
    void SetScratchText(std::string value) override { scratch = QString::fromStdString(value); }
    void Navigate(const QString& address) override { addresses << address; }
    // everyYield plays at each turn, onYield at one only. onYield is emptied before its content is
    // called, because the callback may start another run whose turns come back here and would play
    // it again.
    void ProcessEvents() override
    {
        ++yields;
        if (everyYield) {
            everyYield();
        }
        if (onYield) {
            auto once = std::move(onYield);
            onYield = {};
            once();
        }
    }
    void ShowMessage(const QString& message, const QString& title) override
    {
        messages << title + u'|' + message;
    }

    bool renderVisible = true;
    bool cancelVisible = false;
    QString counter = QStringLiteral("%");
    QStringList captions;
    QString text;
    QString scratch;
    QStringList addresses;
    QStringList messages;
    int yields = 0;
    mutable int encodings = 0;
    std::function<void()> onYield;
    std::function<void()> everyYield;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's turn at every offer of the converter, so that each yield can play the user.
constexpr std::chrono::milliseconds kEveryOffer{0};

// Codes spread out so that the conversion yields between them.
QString SpreadCodes(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        // 13 characters of code and 5,000 dots, so three codes make 15,039 characters.
        text += QStringLiteral("|cFF00FF00x|r") + QString(5000, u'.');
    }
    return text;
}

// The eight digits FF00FF00 lose their first two, |n becomes a br tag, and the text's own line end
// stands before the one the page adds.
const QByteArray kStartPage =
    "<html><body marginheight=0 marginwidth=0 leftmargin=0 topmargin=0 rightmargin=0 "
    "bottommargin=0>\r\n<font color=00FF00>Color</font><br>lol\r\n\r\n</body></html>\r\n";

} // namespace

class PreviewRunTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The old command still refers to the old controls and folder: it goes first.
        command.reset();
        directory.reset(new QTemporaryDir);
        controls.reset(new FakeControls);
        command.reset(new PreviewCommand(*controls, directory->path(), kEveryOffer));
        // Sends the view to about:blank, which is why that address comes first in later checks.
        command->StartUp();
    }

    void startUpShowsTheBlankPage()
    {
        QCOMPARE(controls->addresses, QStringList{QStringLiteral("about:blank")});
        QVERIFY(!command->PreviewPageWritten());
    }

    void pageOfTheStartTextHoldsItsExactBytes()
    {
        controls->text = QStringLiteral("|cFF00FF00Color|r|nlol\r\n");
        command->PreviewRun();
        const QString path = directory->filePath(QStringLiteral("lol.html"));
        QCOMPARE(command->PreviewPagePath(), path);
        QCOMPARE(ReadAll(path), kStartPage);
        QCOMPARE(controls->addresses.last(), path);
        QCOMPARE(controls->captions, (QStringList{"0", "1", "%"}));
        QVERIFY(controls->renderVisible);
        QVERIFY(!controls->cancelVisible);
        QVERIFY(command->PreviewPageWritten());
        QCOMPARE(controls->scratch, QStringLiteral("<font color=00FF00>Color</font><br>lol\r\n"));
    }

    // é and € have bytes in Windows-1252, 0xE9 and 0x80, while U+1F600 has none and is written in
    // decimal as 128512. The space before it comes out as 160, the no-break space.
    void charactersBeyondTheCodePageBecomeReferences()
    {
        controls->text = QStringLiteral("é€ 😀");
        command->PreviewRun();
        const QByteArray page = ReadAll(command->PreviewPagePath());
        QVERIFY(page.contains("\xE9\x80&#160;&#128512;\r\n"));
    }

    // The turn falls while codes are still to come, so the run stops: no file, no new address, and
    // the buttons and the caption are back at rest.
    void cancelWhileFurtherCodesFollowStopsWithoutAPage()
    {
        controls->text = SpreadCodes(3);
        controls->onYield = [this] {
            QCOMPARE(controls->cancelVisible, true);
            command->CancelClicked();
        };
        command->PreviewRun();
        QCOMPARE(controls->captions.last(), QStringLiteral("%"));
        QVERIFY(controls->renderVisible);
        QVERIFY(!controls->cancelVisible);
        QVERIFY(!QFile::exists(directory->filePath(QStringLiteral("lol.html"))));
        QCOMPARE(controls->addresses, QStringList{QStringLiteral("about:blank")});
        QVERIFY(!command->PreviewPageWritten());
    }

    // One code and then 20,000 dots: at the turn no further code follows, so the cancel has no
    // effect and the page is written.
    void cancelWhenNoFurtherCodeFollowsStillCompletes()
    {
        controls->text = QStringLiteral("|cFF00FF00x|r") + QString(20000, u'.');
        controls->onYield = [this] { command->CancelClicked(); };
        command->PreviewRun();
        QVERIFY(QFile::exists(command->PreviewPagePath()));
        QCOMPARE(controls->captions, (QStringList{"0", "1", "%"}));
    }

    void counterCountsEverySegment()
    {
        controls->text = SpreadCodes(12);
        command->PreviewRun();
        QStringList expected{"0"};
        for (int i = 1; i <= 12; ++i) {
            expected << QString::number(i);
        }
        QCOMPARE(controls->captions, expected << "%");

        // Passages converted between two turns of the window are told together.
        controls->captions.clear();
        // 300 codes of 13 characters are 3,900 in all, less than one code of SpreadCodes with its
        // dots, so the caption jumps from 0 to 300.
        controls->text = QString(QStringLiteral("|cFF00FF00x|r")).repeated(300);
        command->PreviewRun();
        QCOMPARE(controls->captions, (QStringList{"0", "300", "%"}));
    }

    void longTextIsTakenAtTheClickAndEncodedAfterATurn()
    {
        controls->text = QString(1 << 20, u'a') + QStringLiteral("FIRST");
        // Starts at -1 so that a run without any turn fails the comparison with 0.
        int encodingsAtFirstTurn = -1;
        controls->onYield = [&] {
            encodingsAtFirstTurn = controls->encodings;
            controls->text = QStringLiteral("edited during the turn");
        };
        command->PreviewRun();
        QCOMPARE(encodingsAtFirstTurn, 0);
        QCOMPARE(controls->encodings, 1);
        QVERIFY(ReadAll(command->PreviewPagePath()).contains("aFIRST\r\n"));
    }

    void turnsAreSpacedInTime()
    {
        // Offers that come sooner than the spacing give no turn; the count still ends right.
        command.reset(new PreviewCommand(*controls, directory->path(), std::chrono::hours(1)));
        controls->text = SpreadCodes(12);
        command->PreviewRun();
        // With an hour between turns the window gets none here, yet the page is written and the
        // caption goes straight to 12.
        QCOMPARE(controls->yields, 0);
        QCOMPARE(controls->captions, (QStringList{"0", "12", "%"}));
        QVERIFY(QFile::exists(command->PreviewPagePath()));
    }

    void secondRunOverwritesAndTheEndDeletesOnce()
    {
        controls->text = QStringLiteral("first");
        command->PreviewRun();
        controls->text = QStringLiteral("2nd");
        command->PreviewRun();
        const QString path = command->PreviewPagePath();
        QVERIFY(ReadAll(path).contains("\r\n2nd\r\n"));
        // ClearPreview leaves the page on disk; the file goes with Terminate.
        command->ClearPreview();
        QVERIFY(QFile::exists(path));
        command->Terminate();
        QVERIFY(!QFile::exists(path));
        command->Terminate(); // the window's end runs once; a second call is harmless
    }

    void onlyCancelledRunsDeleteNothing()
    {
        const QString path = directory->filePath(QStringLiteral("lol.html"));
        QFile other(path);
        // A file that no run wrote stands under the page's name: the cancelled run must not
        // overwrite it, and Terminate must not take it for its own page.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("not ours");
        other.close();
        controls->text = SpreadCodes(2);
        controls->onYield = [this] { command->CancelClicked(); };
        command->PreviewRun();
        command->Terminate();
        QCOMPARE(ReadAll(path), QByteArray("not ours"));
    }

    void pageThatCannotBeWrittenIsReported()
    {
        // Neither the program's folder nor the private one can be made.
        const QByteArray oldTemp = qgetenv("TMPDIR");
        const QString missing = directory->filePath(QStringLiteral("gone"));
        // Qt takes its temporary folder from TMPDIR, and this one is never created, so the
        // fallback fails as well.
        qputenv("TMPDIR", QFile::encodeName(missing));
        command.reset(
            new PreviewCommand(*controls, QStringLiteral("/nonexistent/tintomat"), kEveryOffer));
        controls->text = QStringLiteral("|cFF00FF00x|r");
        command->PreviewRun();
        // Restored before the first check, since a failing QCOMPARE returns and would leave the
        // later tests without a temporary folder.
        qputenv("TMPDIR", oldTemp);
        QCOMPARE(
            controls->messages,
            QStringList{QStringLiteral("Aperçu|La page d'aperçu n'a pas pu être écrite :\r\n") +
                        missing + QStringLiteral("\r\nle dossier n'existe pas")});
        QCOMPARE(controls->addresses, QStringList{QStringLiteral("about:blank")});
        QCOMPARE(controls->counter, QStringLiteral("%"));
        QVERIFY(controls->renderVisible);
        QVERIFY(!controls->cancelVisible);
        command->Terminate(); // nothing to delete, no error
    }

    // PreviewRun falls back by itself when its folder is unusable. The private folder lives as
    // long as the command, not the run: a second run reuses it, and it is gone after the inner
    // block without a call of Terminate.
    void unwritableProgramDirectoryFallsBackToAPrivateOne()
    {
        FakeControls privateControls;
        QString privateDirectory;
        {
            PreviewCommand nowhere(privateControls, QStringLiteral("/nonexistent/tintomat"));
            privateControls.text = QStringLiteral("|cFF00FF00x|r");
            nowhere.PreviewRun();
            const QString path = nowhere.PreviewPagePath();
            QVERIFY(!path.startsWith(QStringLiteral("/nonexistent")));
            QVERIFY(QFile::exists(path));
            privateDirectory = QFileInfo(path).absolutePath();
            QCOMPARE(QFileInfo(privateDirectory).permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteGroup | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            nowhere.PreviewRun();
            QCOMPARE(nowhere.PreviewPagePath(), path); // the same for the whole instance
        }
        QVERIFY(!QFileInfo::exists(privateDirectory));
    }

    // Text of this shape still completes after a cancel, but a closing window stops the run even
    // with no further code to come. The earlier page stays until Terminate.
    void closingDuringARunWritesNothingAndDeletesTheEarlierPage()
    {
        controls->text = QStringLiteral("earlier");
        command->PreviewRun();
        const QString path = command->PreviewPagePath();
        QVERIFY(QFile::exists(path));
        controls->text = QStringLiteral("|cFF00FF00x|r") + QString(20000, u'.');
        controls->onYield = [this] { command->WindowClosing(); };
        command->PreviewRun();
        QVERIFY(ReadAll(path).contains("earlier"));
        command->Terminate();
        QVERIFY(!QFile::exists(path));
    }

    // The newer run starts and ends inside the older one's turn. When the older one goes on, it
    // must notice this and leave page, caption and buttons alone, or old would replace new.
    // Cancelling is not enough, as no further code follows here.
    void newerRunWinsOverAnOlderOneStillInAYield()
    {
        controls->text = QStringLiteral("|cFF00FF00old|r") + QString(20000, u'.');
        controls->onYield = [this] {
            command->CancelClicked();
            controls->text = QStringLiteral("new");
            command->PreviewRun();
        };
        command->PreviewRun();
        QVERIFY(ReadAll(command->PreviewPagePath()).contains("\r\nnew\r\n"));
        QCOMPARE(controls->counter, QStringLiteral("%"));
        QVERIFY(controls->renderVisible);
        QVERIFY(!controls->cancelVisible);
        QCOMPARE(controls->addresses.size(), 2); // the blank page, then the newer run's
    }

    void runThatGivesWayWhileWritingLeavesNoFileBehind()
    {
        // A long page is written in pieces, with turns between them: the newer run comes in
        // there, once the older one's unfinished file stands beside the page's name.
        const QDir folder(directory->path());
        const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden); };
        bool newerStarted = false;
        // The turn at which the unfinished file exists is not known ahead, so each turn looks for
        // a name that goes on after lol.html.
        controls->everyYield = [&] {
            if (newerStarted || files().filter(QStringLiteral("lol.html.")).isEmpty()) {
                return;
            }
            // Set before the run, because the newer run's own turns come back into this callback.
            newerStarted = true;
            controls->text = QStringLiteral("new");
            command->PreviewRun();
        };
        controls->text = QStringLiteral("a b ").repeated(2 << 20);
        command->PreviewRun();
        QVERIFY(newerStarted);
        QCOMPARE(files(), QStringList{QStringLiteral("lol.html")});
        QVERIFY(ReadAll(command->PreviewPagePath()).contains("\r\nnew\r\n"));
        QCOMPARE(controls->addresses.size(), 2); // the blank page, then the newer run's
        command->Terminate();
        QVERIFY(files().isEmpty());
    }

    void pageAlreadyGoneAtTheEndIsNoErrorAndANewFileThereStays()
    {
        controls->text = QStringLiteral("x");
        command->PreviewRun();
        const QString path = command->PreviewPagePath();
        QVERIFY(QFile::remove(path));
        command->Terminate();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(controls->messages.isEmpty());

        // The second half needs a command that has not ended yet and a fresh folder.
        init();
        controls->text = QStringLiteral("x");
        command->PreviewRun();
        const QString again = command->PreviewPagePath();
        QVERIFY(QFile::remove(again));
        QFile user(again);
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("the user's own file");
        user.close();
        // The path is the same but the file is another one, so Terminate has to know its page by
        // more than the name.
        command->Terminate();
        QCOMPARE(ReadAll(again), QByteArray("the user's own file"));
    }

private:
    // Declared in this order so that the command is destroyed first, before the controls it refers
    // to and the folder it writes into.
    std::unique_ptr<QTemporaryDir> directory;
    std::unique_ptr<FakeControls> controls;
    std::unique_ptr<PreviewCommand> command;
};

// FakeControls stands in for the window, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(PreviewRunTest)
#include "preview_command_test.moc"
