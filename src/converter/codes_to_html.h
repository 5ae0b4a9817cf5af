#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tintomat {

// How a conversion talks to whoever runs it. Every hook is optional.
struct ConversionHooks
{
    // Lets the window handle its events; called at a bounded cadence, not per character.
    std::function<void()> yieldToEventLoop;
    // Asked once before each code pair that passed the digit check; true stops the conversion.
    std::function<bool()> cancelRequested;
    // Told once after each converted passage.
    std::function<void()> segmentConverted;
    // How many bytes are worked through between two yields. Small budgets let a test reach every
    // place where a chunk of work can end.
    std::size_t bytesPerYield = 4096;
    // When set, the fragment is handed out in pieces of about pieceBytes, each as soon as it is
    // written, and never held whole: the result is then empty. Pieces may end inside a
    // character. False stops the conversion, which then has no result.
    std::function<bool(std::string_view)> putPiece;
    std::size_t pieceBytes = 1 << 20;
};

// Turns map-editor color codes into an HTML fragment: "|cAARRGGBB text |r" becomes
// <font color=RRGGBB>text</font>, "|n" becomes <br>, every space &#160;, and the two pipes of a
// malformed code &#124;. Everything else passes through byte for byte.
// No result when the conversion was cancelled.
std::optional<std::string> ConvertCodesToHtml(std::string_view text, const ConversionHooks& hooks);

} // namespace tintomat
