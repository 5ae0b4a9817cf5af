/*
 * Runs one render of the preview: takes the main text, converts it, writes the page and navigates
 * to it. The conversion lets the window process events, so clicks can arrive in the middle of a
 * run. Each run therefore carries a number, and the visible render button doubles as the request
 * to cancel. The page's path is chosen at its first use and kept, so that Terminate deletes the
 * file that was written.
 */
#include "preview_run.h"

#include "codes_to_html.h"
#include "platform/page_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tintomat {

const QString PreviewCommand::kPageStart = QStringLiteral(
    "<html><body marginheight=0 marginwidth=0 leftmargin=0 topmargin=0 rightmargin=0 "
    "bottommargin=0>");
const QString PreviewCommand::kPageEnd = QStringLiteral("</body></html>");

namespace {

constexpr auto kPageName = "lol.html";

QString JoinPath(const QString& directory, const QString& name)
{
    return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
}

// Whether a page can be created or overwritten there, without leaving anything behind.
bool PageWritable(const QString& path)
{
    // An existing page is only asked for its permissions: opening it for writing would empty it.
    if (QFileInfo::exists(path)) {
        return QFileInfo(path).isWritable();
    }
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

} // namespace

PreviewCommand::PreviewCommand(PreviewControls& controls, QString directory)
    : controls_(controls),
      directory_(directory.isEmpty() ? ProgramDirectory() : std::move(directory))
{
}

PreviewCommand::~PreviewCommand()
{
    Terminate();
}

void PreviewCommand::StartUp()
{
    // Until a run sets this, Terminate leaves alone a page that already lies there.
    pageWritten_ = false;
    ClearPreview();
}

QString PreviewCommand::PreviewPagePath()
{
    if (!pagePath_.isEmpty()) {
        return pagePath_;
    }
    const QString beside = JoinPath(directory_, QString::fromLatin1(kPageName));
    if (PageWritable(beside)) {
        pagePath_ = beside;
        return pagePath_;
    }
    // An installed program's directory belongs to root: keep the page in a directory only this
    // user can read, the same one for as long as the program runs.
    privateDirectory_ = std::make_unique<QTemporaryDir>(
        JoinPath(QDir::tempPath(), QStringLiteral("tintomat-XXXXXX")));
    // QTemporaryDir fills in the X's with a name of its own and by default deletes the directory
    // when it is destroyed, so the member must live as long as the page is shown.
    if (privateDirectory_->isValid()) {
        QFile::setPermissions(privateDirectory_->path(), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
        pagePath_ = JoinPath(privateDirectory_->path(), QString::fromLatin1(kPageName));
    } else {
        pagePath_ = beside; // the write will fail and say why
    }
    return pagePath_;
}

void PreviewCommand::PreviewRun()
{
    // A click handled during the conversion can enter this method again. If run 2 starts inside
    // run 1, it returns first, and run 1 then finds that its number is no longer the current one.
    const unsigned run = ++currentRun_;
    controls_.SetCancelButtonVisible(true);
    // Must be hidden before the conversion starts, since a visible render button reads as a cancel
    // request.
    controls_.SetRenderButtonVisible(false);
    controls_.SetCounterCaption(QStringLiteral("0"));

    const QString mainText = controls_.MainText();
    // The converter works on a view of this string, so it must outlive the call.
    const std::string text = mainText.toStdString();
    controls_.SetScratchText(mainText);
    ConversionHooks hooks;
    hooks.yieldToEventLoop = [this] { controls_.ProcessEvents(); };
    // The button alone would not do: a cancel and a new render within one turn hide it again, and
    // only the number still stops the older run.
    hooks.cancelRequested = [this, run] { return Superseded(run) || PreviewCancelRequested(); };
    hooks.segmentConverted = [this, run] {
        if (!Superseded(run)) {
            // The caption itself holds the count: "41" becomes "42", and a caption that is no
            // number starts again at 1.
            bool number = false;
            const long long shown = controls_.CounterCaption().toLongLong(&number);
            controls_.SetCounterCaption(QString::number(number ? shown + 1 : 1));
        }
    };
    const std::optional<std::string> fragment = ConvertCodesToHtml(text, hooks);

    // Comes before the test for a missing fragment, because a superseded run can end without one
    // too and would reset the newer run's buttons.
    if (Superseded(run)) {
        // A newer run, or the closing window, owns the controls now.
        return;
    }
    if (!fragment) {
        controls_.SetCancelButtonVisible(false);
        controls_.SetRenderButtonVisible(true);
        controls_.SetCounterCaption(QStringLiteral("%"));
        return;
    }
    const QString html = QString::fromStdString(*fragment);
    controls_.SetScratchText(html);
    controls_.SetCancelButtonVisible(false);
    controls_.SetRenderButtonVisible(true);
    // Set before the write, so that a file left by a failed write is deleted at the end as well.
    pageWritten_ = true;
    const QString path = PreviewPagePath();
    if (const auto error = WriteTextFileLines(path, {kPageStart, html, kPageEnd})) {
        controls_.SetCounterCaption(QStringLiteral("%"));
        controls_.ShowMessage(
            QStringLiteral("La page d'aperçu n'a pas pu être écrite :\r\n%1\r\n%2")
                .arg(QDir::toNativeSeparators(path), *error),
            QStringLiteral("Aperçu"));
        return;
    }
    controls_.Navigate(path);
    controls_.SetCounterCaption(QStringLiteral("%"));
}

// Sets no flag of its own: the run under way sees the render button through
// PreviewCancelRequested.
void PreviewCommand::CancelClicked()
{
    controls_.SetRenderButtonVisible(true);
    controls_.SetCancelButtonVisible(false);
}

bool PreviewCommand::PreviewCancelRequested() const
{
    return controls_.RenderButtonVisible();
}

void PreviewCommand::ClearPreview()
{
    controls_.Navigate(QStringLiteral("about:blank"));
}

void PreviewCommand::Terminate()
{
    if (terminated_) {
        return;
    }
    terminated_ = true;
    closing_ = true;
    if (pageWritten_) {
        DeleteTextFile(PreviewPagePath());
    }
}

} // namespace tintomat
