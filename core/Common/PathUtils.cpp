/*
 * Hands the path back unchanged, without touching the file system.
 */
#include "Common/PathUtils.h"

QString PathUtils::longPathName(const QString &path)
{
    return path;
}
