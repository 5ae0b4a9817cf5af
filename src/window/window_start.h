#pragma once

#include <QApplication>
#include <memory>

namespace tintomat {

// The exit status when the window cannot open for want of a display.
inline constexpr int kExitNoDisplay = 5;

// The application of the window. Where Qt finds no display it would abort with its own English
// messages: the user is told instead, in French, that no display was found and that the
// commands work without one, and the program ends with kExitNoDisplay.
std::unique_ptr<QApplication> StartWindowApplication(int& argc, char** argv);

} // namespace tintomat
