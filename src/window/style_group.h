#pragma once

#include "colorcode/color_value.h"

#include <QGroupBox>

class QRadioButton;

namespace tintomat {

// "Choix du type de code": the map-editor style or the forum style of the appended snippets.
class StyleGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit StyleGroup(QWidget* form);

    CodeStyle Style() const;

signals:
    // Only a change of selection: a click on the option already selected tells nothing.
    void styleChosen(tintomat::CodeStyle style);

private:
    QRadioButton* mapEditor_;
    QRadioButton* forum_;
};

} // namespace tintomat
