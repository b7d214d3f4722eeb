#ifndef LXGUI_COMMON_PATHUTILS_H
#define LXGUI_COMMON_PATHUTILS_H

#include <QString>

class PathUtils
{
public:
    // The long form of a path. Linux has no short path names, so this is the
    // path itself; it is kept as the single place where paths are made stable.
    static QString longPathName(const QString &path);
};

#endif
