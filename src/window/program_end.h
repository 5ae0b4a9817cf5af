#pragma once

class QApplication;

namespace tintomat {

class TerminationSignals;

// A signal from outside or the end of the desktop session ends the program as a closed window
// does: every window closes, the event loop ends, and what the window made is cleaned up.
void EndLikeAClosedWindow(QApplication& app, const TerminationSignals& termination);

} // namespace tintomat
