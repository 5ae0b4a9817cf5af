#include "preview_command.h"

#include "converter/codes_to_html.h"
#include "page/preview_page.h"
#include "platform/files/program_directory.h"
#include "render_log.h"

namespace tintomat {

namespace {

// The counter's caption outside a run.
const QString kIdleCounter = QStringLiteral("%");

} // namespace

PreviewCommand::PreviewCommand(PreviewControls& controls, QString directory,
                               std::chrono::milliseconds turnSpacing)
    : controls_(controls), turnSpacing_(turnSpacing),
      page_(directory.isEmpty() ? ProgramDirectory() : std::move(directory),
            QStringLiteral("lol.html"))
{
}

PreviewCommand::~PreviewCommand()
{
    Terminate();
}

void PreviewCommand::StartUp()
{
    pageWritten_ = false;
    ClearPreview();
}

QString PreviewCommand::PreviewPagePath() const
{
    return page_.Path();
}

void PreviewCommand::PreviewRun()
{
    const unsigned run = ++currentRun_;
    controls_.SetCancelButtonVisible(true);
    controls_.SetRenderButtonVisible(false);
    controls_.SetCounterCaption(QStringLiteral("0"));

    // The text as it stands at the click, even if it is edited during the turn between the
    // copy and its encoding.
    const TakenText taken = controls_.TakeMainText();
    if (Breathe(run, taken.units)) {
        return;
    }
    const std::string text = taken.utf8();
    if (Breathe(run, text.size())) {
        return;
    }
    controls_.SetScratchText(text);
    // The counter is written when the window gets its turn, not after every passage: a label
    // drawn a million times would cost more than the conversion.
    long long converted = 0;
    long long shown = 0;
    const auto showCount = [this, run, &converted, &shown] {
        if (!Superseded(run) && converted != shown) {
            shown = converted;
            controls_.SetCounterCaption(QString::number(shown));
        }
    };
    // The converter offers a turn every few kilobytes, far more often than the window needs one.
    auto lastTurn = std::chrono::steady_clock::now();
    ConversionHooks hooks;
    hooks.yieldToEventLoop = [this, &showCount, &lastTurn] {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn < turnSpacing_) {
            return;
        }
        showCount();
        controls_.ProcessEvents();
        lastTurn = std::chrono::steady_clock::now();
    };
    hooks.cancelRequested = [this, run] { return Superseded(run) || PreviewCancelRequested(); };
    hooks.segmentConverted = [&converted] { ++converted; };
    const std::optional<std::string> fragment = ConvertCodesToHtml(text, hooks);
    showCount();

    if (Superseded(run)) {
        // A newer run, or the closing window, owns the controls now.
        qCDebug(renderLog) << "render" << run << "gave way to a newer one";
        return;
    }
    if (!fragment) {
        qCDebug(renderLog) << "render" << run << "cancelled after" << converted << "passages";
        RestoreIdleButtons();
        controls_.SetCounterCaption(kIdleCounter);
        return;
    }
    if (Breathe(run, fragment->size())) {
        return;
    }
    controls_.SetScratchText(*fragment);
    RestoreIdleButtons();
    pageWritten_ = true;
    if (Breathe(run, fragment->size())) {
        return;
    }
    // The page goes out in pieces with a turn of the window after each long one. A run that
    // gives way meanwhile drops its unfinished file, which never stood under the page's name.
    constexpr std::size_t kPagePiece = 4 << 20;
    PageDraft draft = page_.StartPage();
    const bool whole = PutPageInPieces(*fragment, kPagePiece, [&](std::string_view piece) {
        draft.Append(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
        return !Breathe(run, piece.size());
    });
    if (!whole) {
        return;
    }
    if (const auto error = page_.Commit(std::move(draft))) {
        qCDebug(renderLog) << "render" << run << "could not write its page:" << error->path
                           << error->reason;
        controls_.SetCounterCaption(kIdleCounter);
        controls_.ShowMessage(
            QStringLiteral("La page d'aperçu n'a pas pu être écrite :\r\n%1\r\n%2")
                .arg(error->path, error->reason),
            QStringLiteral("Aperçu"));
        return;
    }
    // Putting a long page in place of the last one frees the last one's file, which takes a
    // while of its own.
    if (Breathe(run, fragment->size())) {
        return;
    }
    qCDebug(renderLog) << "render" << run << "wrote" << fragment->size() << "bytes of fragment to"
                       << page_.Path();
    controls_.Navigate(page_.Path());
    controls_.SetCounterCaption(kIdleCounter);
}

bool PreviewCommand::Breathe(unsigned run, std::size_t bytes)
{
    // Each step of a render outside the conversion costs a few milliseconds per megabyte: after
    // a long one the window gets a turn, and a newer run or the closing window may take over.
    constexpr std::size_t kLongStep = 1 << 20;
    if (bytes >= kLongStep) {
        controls_.ProcessEvents();
    }
    return Superseded(run);
}

void PreviewCommand::RestoreIdleButtons()
{
    controls_.SetCancelButtonVisible(false);
    controls_.SetRenderButtonVisible(true);
}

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
        page_.Remove();
    }
}

} // namespace tintomat
