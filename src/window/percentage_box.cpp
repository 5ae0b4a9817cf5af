#include "percentage_box.h"

#include "colorcode/decimal_text.h"

#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

namespace tintomat {

std::optional<double> ReadPercent(const QString& text)
{
    return ParseDecimal(text.toStdString());
}

QString PercentText(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(static_cast<long long>(value));
    }
    return QString::number(value, 'g', 15);
}

QString PercentForAppend(const QString& text)
{
    const double value = ReadPercent(text).value_or(0.0);
    return PercentText(value < 0 ? 0 : (value > 100 ? 100 : value));
}

PercentageBox::PercentageBox(TextBox* box, QPushButton* stepUp, QPushButton* stepDown) : box_(box)
{
    // A paste from the context menu passes by the key filter: let it bring digits only.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->events.keyDown = [this](int keyCode, int) { KeyDown(keyCode); };
    box->events.keyPress = [this](int& code) { KeyPress(code); };
    QObject::connect(stepUp, &QPushButton::clicked, box, [this] { StepUp(); });
    QObject::connect(stepDown, &QPushButton::clicked, box, [this] { StepDown(); });
}

void PercentageBox::ClampPercentBox(TextBox* box)
{
    const std::optional<double> value = ReadPercent(box->Text());
    if (!value) {
        // Empty, or (should one ever get in) not a number at all.
        box->SetText(QStringLiteral("0"));
        return;
    }
    if (*value > 100) {
        box->SetText(QStringLiteral("100"));
    }
    if (ReadPercent(box->Text()).value_or(0) < 0) {
        box->SetText(QStringLiteral("0"));
    }
}

void PercentageBox::KeyDown(int keyCode)
{
    const int caret = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    if (keyCode == kKeyBackspace && caret != 0) {
        // Always the last character of the whole text, wherever the caret stands.
        QString text = box_->Text();
        text.chop(1);
        box_->SetText(text);
        box_->setCursorPosition(caret - 1);
    }
    ClampPercentBox(box_);
}

void PercentageBox::KeyPress(int& characterCode)
{
    if (characterCode < '0' || characterCode > '9') {
        characterCode = 0;
    }
    ClampPercentBox(box_);
}

void PercentageBox::StepUp()
{
    if (const auto value = ReadPercent(box_->Text()); value && *value < 100) {
        box_->SetText(PercentText(*value + 1));
    }
}

void PercentageBox::StepDown()
{
    if (const auto value = ReadPercent(box_->Text()); value && *value > 0) {
        box_->SetText(PercentText(*value - 1));
    }
}

} // namespace tintomat
