#pragma once

class QCoreApplication;

namespace tintomat {

// The program speaks French whatever the user's locale: Qt's own texts (the color dialog, the
// standard buttons, the text boxes' context menus) follow. Without the translations installed
// they stay as Qt ships them.
void UseQtFrenchTranslations(QCoreApplication& app);

} // namespace tintomat
