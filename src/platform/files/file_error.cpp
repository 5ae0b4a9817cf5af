#include "file_error.h"

#include <cerrno>

namespace tintomat {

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
    default:
        return QStringLiteral("erreur du système n° %1").arg(errorNumber);
    }
}

FileError MakeFileError(const QString& path, int errorNumber)
{
    return {path, FrenchReason(errorNumber)};
}

} // namespace tintomat
