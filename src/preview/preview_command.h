#pragma once

#include "platform/files/page_file.h"
#include "preview_controls.h"

#include <QString>
#include <chrono>

namespace tintomat {

// The render command: converts the main text into the page lol.html, shows it, counts the
// converted passages, can be cancelled, and deletes the page when the window ends.
class PreviewCommand
{
public:
    // Often enough for the window to answer at once, seldom enough for its turns to cost
    // little beside the conversion: a turn repaints the counter.
    static constexpr std::chrono::milliseconds kTurnSpacing{10};

    // The page goes into `directory`, the program's own when none is given. During the
    // conversion the window gets a turn once `turnSpacing` has passed since its last one.
    explicit PreviewCommand(PreviewControls& controls, QString directory = {},
                            std::chrono::milliseconds turnSpacing = kTurnSpacing);
    ~PreviewCommand();

    PreviewCommand(const PreviewCommand&) = delete;
    PreviewCommand& operator=(const PreviewCommand&) = delete;

    // Start-up duty of the window.
    void StartUp();
    // Click of "&Afficher".
    void PreviewRun();
    // Click of "Annuler".
    void CancelClicked();
    bool PreviewCancelRequested() const;
    void ClearPreview();
    // The window is closing: a run under way ends as cancelled and writes nothing.
    void WindowClosing() { closing_ = true; }
    // End of the window: deletes the page a completed run wrote.
    void Terminate();

    bool PreviewPageWritten() const { return pageWritten_; }
    // Where the last page went: the program's directory, or else a private directory of the
    // user's; empty before the first completed run.
    QString PreviewPagePath() const;

private:
    void RestoreIdleButtons();
    // Gives the window a turn after a step over that many bytes; true when the run must stop.
    bool Breathe(unsigned run, std::size_t bytes);
    bool Superseded(unsigned run) const { return run != currentRun_ || closing_; }

    PreviewControls& controls_;
    const std::chrono::milliseconds turnSpacing_;
    bool pageWritten_ = false;
    bool closing_ = false;
    bool terminated_ = false;
    // Each run knows its number; a later run makes every earlier one stop touching anything.
    unsigned currentRun_ = 0;
    PageFile page_;
};

} // namespace tintomat
