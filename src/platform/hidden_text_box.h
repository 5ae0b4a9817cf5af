#pragma once

#include <QString>
#include <QWidget>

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

    const QString& Text() const { return text_; }
    void SetText(QString text) { text_ = std::move(text); }

private:
    QString text_;
};

} // namespace tintomat
