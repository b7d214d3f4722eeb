#include "link/ChannelName.h"

#include "localsocket/LocalSocketPath.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <sys/un.h>

namespace PanelLink {

namespace {

// The address holds the path and its terminating NUL.
const int MaxPathBytes = int(sizeof(sockaddr_un::sun_path)) - 1;

QString translated(const char *text)
{
    return QCoreApplication::translate("PanelLink", text);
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
    // A path that is there already must be a socket, maybe one left by a
    // finished simulation: no server can listen on a folder or a file.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISSOCK(status.st_mode)) {
        *reason = (S_ISDIR(status.st_mode) ? translated("its socket path \"%1\" is a folder, not a socket")
                                           : translated("its socket path \"%1\" is a file, not a socket"))
                      .arg(path);
        return false;
    }
    return true;
}

} // namespace PanelLink
