#pragma once

class QWidget;

namespace tintomat {

// Tells screen readers that a control placed out of the window's sight (a tab stop the window's
// design keeps there) is not shown: they then pass over it rather than read it as on screen.
// For a line edit, a slider or a button; what it is and does is told as usual.
void MarkOffScreen(QWidget* control);

} // namespace tintomat
