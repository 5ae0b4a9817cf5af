/*
 * Supplies the title and text of the fixed information messages, built anew at each call. Every
 * text passes through Lines, which joins the separate lines into one string. Leading spaces belong
 * to the wording and indent single lines, whether they come from Blanks or stand in the literal
 * itself.
 */
#include "info_messages.h"

#include <QStringList>

namespace tintomat {

namespace {

// The break goes between lines and not after the last one. An empty entry yields a blank line, as
// before the contact line in AuthorMessage: four entries, three breaks.
QString Lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// Gives an empty string for a count of 0.
QString Blanks(int count)
{
    return QString(count, u' ');
}

} // namespace

InfoMessage ForumStyleMessage()
{
    return {QString(),
            Lines({Blanks(16) + QStringLiteral("Le programme ne converti pas les codes couleurs, "
                                               "les forums s'en chargent très bien !"),
                   QStringLiteral("Note : Vous pouvez faire Bouton droit / Afficher la source sur "
                                  "la zone d'affichage pour avoir le dégradé en html :)")})};
}

InfoMessage AuthorMessage()
{
    return {QStringLiteral("Créateur"),
            Lines({QStringLiteral("Programme créé par Ondrel."),
                   QStringLiteral("Pour obtenir la source du programme, un petit e-mail à "
                                  "l'auteur suffit."),
                   QString(), QStringLiteral("Contact : ondrel@example.org")})};
}

InfoMessage GradientMessage()
{
    return {QStringLiteral("Dégradé de couleurs"),
            Lines({Blanks(26) + QStringLiteral("J'ai repris le script de Scripts Exemple "),
                   QStringLiteral("(https://scripts.example.org/texte-degrade.html)"),
                   Blanks(20) + QStringLiteral("Le script était écrit en JavaScript, je l'ai "
                                               "retranscrit.")})};
}

InfoMessage ThanksMessage()
{
    return {QStringLiteral("Remerciements"),
            Lines({QStringLiteral("   Je remercie, tous ceux que j'ai pu rencontrer sur le net :D"),
                   QStringLiteral(" Bon je vais pas les énnumérer sinon ca va prendre 3 plombes "
                                  ":D")})};
}

} // namespace tintomat
