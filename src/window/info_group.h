#pragma once

#include <QGroupBox>

namespace tintomat {

class ModalDialogs;

// "Aide & créateur": three buttons, each showing an information message.
class InfoGroup : public QGroupBox
{
    Q_OBJECT
public:
    InfoGroup(ModalDialogs& dialogs, QWidget* form);
};

} // namespace tintomat
