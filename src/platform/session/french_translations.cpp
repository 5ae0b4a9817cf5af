/*
 * Loads Qt's French catalogue and installs it for the whole application. Installing does not
 * transfer ownership, so the application is made the translator's parent; one that loads nothing
 * is deleted at once.
 */
#include "french_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tintomat {

void UseQtFrenchTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace tintomat
