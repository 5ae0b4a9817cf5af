#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QPushButton;

namespace tintomat {

class TextBox;

// The value of a percentage text, read as a plain decimal number; nothing for a text that is
// not one.
std::optional<double> ReadPercent(const QString& text);

// A transparency box with its step buttons: digits only, a Backspace of its own that always
// takes the last character, and a clamp into 0 to 100 on every key stroke that judges the text
// before the key is applied. It lives as long as its box.
class PercentageBox : public QObject
{
    Q_OBJECT
public:
    PercentageBox(TextBox* box, QPushButton* stepUp, QPushButton* stepDown);

    // The text of the box, brought into 0 to 100: empty reads 0, above 100 reads 100.
    static void ClampPercentBox(TextBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void StepUp();
    void StepDown();

private:
    TextBox* box_;
};

} // namespace tintomat
