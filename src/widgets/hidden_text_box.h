#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace tintomat {

// A text box that is never shown: it keeps its text without laying it out, so holding a long
// text costs no more than the text itself.
class HiddenTextBox : public QWidget
{
    Q_OBJECT
public:
    explicit HiddenTextBox(QWidget* parent = nullptr) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    QString Text() const { return QString::fromStdString(text_); }
    void SetText(const QString& text) { text_ = text.toStdString(); }
    // Held as the bytes they are: nothing reads a long text back but the render.
    void SetUtf8(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace tintomat
