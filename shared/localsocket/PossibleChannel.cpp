#include "localsocket/PossibleChannel.h"

#include "localsocket/LocalSocketPath.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

// The address holds the path and its terminating NUL.
const int MaxPathBytes = int(sizeof(sockaddr_un::sun_path)) - 1;

QString translated(const char *text)
{
    return QCoreApplication::translate("LocalSocket", text);
}

QString kindOfNoSocket(mode_t mode)
{
    if (S_ISDIR(mode))
        return translated("a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return translated("a device");
    if (S_ISFIFO(mode))
        return translated("a named pipe");
    return translated("a file");
}

// The first leading part of path that is there and is no folder; empty when
// there is none.
QString firstPartNoFolder(const QString &path)
{
    for (int slash = path.indexOf(QLatin1Char('/'), 1); slash > 0; slash = path.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString part = path.left(slash);
        struct stat status;
        if (::stat(QFile::encodeName(part).constData(), &status) == 0 && !S_ISDIR(status.st_mode))
            return part;
    }
    return QString();
}

// Why no server can ever listen on path as it is on disk; empty when one
// may: the path is a socket, or nothing is there yet.
QString reasonOnDisk(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISSOCK(status.st_mode))
            return QString();
        return translated("its socket path \"%1\" is %2, not a socket").arg(path, kindOfNoSocket(status.st_mode));
    }
    switch (errno) {
    case ELOOP:
        return translated("its socket path \"%1\" leads through a loop of symbolic links").arg(path);
    case ENOTDIR:
        return translated("its socket path \"%1\" leads through \"%2\", which is not a folder")
            .arg(path, firstPartNoFolder(path));
    default:
        // Not there yet, or not readable now: the socket reports what
        // stays in the way when it connects.
        return QString();
    }
}

} // namespace

bool isPossibleChannel(const QString &channel, QString *reason)
{
    const QString path = localSocketPath(channel);
    const int bytes = QFile::encodeName(path).size();
    if (bytes > MaxPathBytes) {
        *reason = translated("its socket path \"%1\" holds %2 bytes, at most %3 fit a local socket address")
                      .arg(path)
                      .arg(bytes)
                      .arg(MaxPathBytes);
        return false;
    }
    // A path that ends in a slash or in a "." or ".." part leads to a folder
    // or nowhere, never to a socket.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) {
        *reason = translated("\"%1\" names a folder, not a socket").arg(channel);
        return false;
    }
    *reason = reasonOnDisk(path);
    return reason->isEmpty();
}
