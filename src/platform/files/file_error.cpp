/*
 * Turns system error numbers into the French words the user reads and pairs them with the path
 * that failed, so that a FileError holds finished text and needs no later lookup.
 */
#include "file_error.h"

#include <cerrno>

namespace tintomat {

// Looks only at its argument, not at errno, so a caller can save the number before a close or a
// log call changes errno. Errors that call for the same words share a case.
QString FrenchReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("le quota d'espace disque est atteint");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission refusée");
    case EROFS:
        return QStringLiteral("le système de fichiers est en lecture seule");
    case ENOENT:
        return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    // A rename gives this when a folder holds the target's name; OutputFile also passes it for a
    // folder it finds there itself.
    case EISDIR:
        return QStringLiteral("un dossier porte déjà ce nom");
    case ENAMETOOLONG:
        return QStringLiteral("le chemin est trop long");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques dans le chemin");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers sont ouverts");
    case EFBIG:
        return QStringLiteral("le fichier dépasse la taille permise");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie du disque");
    case EBUSY:
        return QStringLiteral("le fichier est occupé");
    case EEXIST:
        return QStringLiteral("un fichier porte déjà ce nom");
    case ENOTEMPTY:
        return QStringLiteral("un dossier non vide porte ce nom");
    case EPIPE:
        return QStringLiteral("le programme qui lisait la sortie s'est arrêté");
    // EWOULDBLOCK has the same value on Linux, so a case of its own beside this one would not
    // compile.
    case EAGAIN:
        return QStringLiteral("la sortie n'accepte rien pour le moment");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("le périphérique n'existe pas ou ne répond pas");
    case ETXTBSY:
        return QStringLiteral("le fichier est un programme en cours d'exécution");
    case ENOMEM:
        return QStringLiteral("mémoire insuffisante");
    case EINVAL:
        return QStringLiteral("cette opération n'est pas permise sur ce fichier");
    case EBADF:
        return QStringLiteral("le fichier n'est pas ouvert en écriture");
    // A number without words of its own is shown as it is: 999 gives "erreur du système n° 999".
    default:
        return QStringLiteral("erreur du système n° %1").arg(errorNumber);
    }
}

// The path is stored as given, so callers convert it for display first.
FileError MakeFileError(const QString& path, int errorNumber)
{
    return {path, FrenchReason(errorNumber)};
}

} // namespace tintomat
