/*
 * Builds the generation folder's path, resolving a relative destination against the current
 * directory; the root's own slash is not doubled.
 */
#include "simulation/GenerationFolder.h"

#include <QDir>

QString generationFolder(const QString &destination)
{
    QString folder = QDir(destination).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String(GenerationFolderName);
}
