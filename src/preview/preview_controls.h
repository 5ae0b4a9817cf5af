#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

namespace tintomat {

// The main text taken at one moment. Taking it is one step and reading it as UTF-8 another, so
// that the window may take a turn between the two when the text is long.
struct TakenText
{
    // Its length in UTF-16 units, about its length in bytes.
    std::size_t units = 0;
    // The text as UTF-8, with CR LF line ends.
    std::function<std::string()> utf8;
};

// The controls a render drives, and nothing else of the window.
class PreviewControls
{
public:
    virtual ~PreviewControls() = default;

    virtual void SetRenderButtonVisible(bool visible) = 0; // "&Afficher"
    virtual bool RenderButtonVisible() const = 0;
    virtual void SetCancelButtonVisible(bool visible) = 0; // "Annuler"
    virtual QString CounterCaption() const = 0;
    virtual void SetCounterCaption(const QString& caption) = 0;
    virtual TakenText TakeMainText() const = 0;
    // The working text of a run, then its fragment, as UTF-8: a long text is not converted
    // for a box that is never shown.
    virtual void SetScratchText(std::string text) = 0;
    virtual void Navigate(const QString& address) = 0;
    virtual void ProcessEvents() = 0;
    virtual void ShowMessage(const QString& text, const QString& title) = 0;
};

} // namespace tintomat
