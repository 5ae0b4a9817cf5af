#include "percentage_box.h"

#include "colorcode/decimal_text.h"
#include "textbox/text_box.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace tintomat {

namespace {

// Steps keep the box on whole numbers, which have no decimal separator.
QString PercentText(double value)
{
    return QString::number(static_cast<long long>(value));
}

} // namespace

std::optional<double> ReadPercent(const QString& text)
{
    return ParseDecimal(text.toStdString());
}

PercentageBox::PercentageBox(TextBox* box, QPushButton* stepUp, QPushButton* stepDown)
    : QObject(box), box_(box)
{
    // A paste from the context menu passes by the key filter: let it bring digits only.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->installEventFilter(this);
    connect(stepUp, &QPushButton::clicked, this, &PercentageBox::StepUp);
    connect(stepDown, &QPushButton::clicked, this, &PercentageBox::StepDown);
}

void PercentageBox::ClampPercentBox(TextBox* box)
{
    // Only digits get in, so the text is empty or a whole number.
    const std::optional<double> value = ReadPercent(box->Text());
    if (!value) {
        box->SetText(QStringLiteral("0"));
    } else if (*value > 100) {
        box->SetText(QStringLiteral("100"));
    }
}

bool PercentageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: // the window's default button takes Enter
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // the focus moves on before any key handling
        return false;
    default:
        break;
    }
    // Key down: comes before the box sees the key.
    const int caret = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    if (key->key() == Qt::Key_Backspace && caret != 0) {
        // Always the last character of the whole text, wherever the caret stands.
        QString text = box_->Text();
        text.chop(1);
        box_->SetText(text);
        box_->setCursorPosition(caret - 1);
    }
    ClampPercentBox(box_);
    // The character: only a digit reaches the box. Backspace makes a character of its own, which
    // is not one; keys that make none (arrows, Delete) go on to the box.
    const QString text = key->key() == Qt::Key_Backspace ? QStringLiteral("\b") : key->text();
    if (text.isEmpty() || text.at(0) == u'\x7f') {
        return false;
    }
    const bool digit = text.at(0) >= u'0' && text.at(0) <= u'9';
    ClampPercentBox(box_);
    return !digit;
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
