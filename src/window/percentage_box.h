#pragma once

#include "platform/text_box.h"

#include <QString>
#include <optional>

class QPushButton;

namespace tintomat {

// The value of a percentage text, read as a plain decimal number; nothing for a text that is
// not one.
std::optional<double> ReadPercent(const QString& text);

// The text the program writes for a value: whole numbers without a decimal separator.
QString PercentText(double value);

// The percentage an append reads from a box: its value brought into 0 to 100, an empty box
// reading 0, so that a snippet always carries two alpha digits.
QString PercentForAppend(const QString& text);

// A transparency box with its step buttons: digits only, a Backspace of its own that always
// takes the last character, and a clamp into 0 to 100 on every key stroke that judges the text
// before the key is applied.
class PercentageBox
{
public:
    PercentageBox(TextBox* box, QPushButton* stepUp, QPushButton* stepDown);

    static void ClampPercentBox(TextBox* box);

private:
    void KeyDown(int keyCode);
    void KeyPress(int& characterCode);
    void StepUp();
    void StepDown();

    TextBox* box_;
};

} // namespace tintomat
