/*
 * Leaves a Unix socket file with nobody listening behind it, by binding a socket to the path and
 * closing it.
 */
#include "StaleSocket.h"

#include <QFile>

#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace OrvTest {

bool leaveStaleSocket(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address = {};
    // Keeps a byte for the ending null: where sun_path has 108 bytes, 107 is the longest path.
    if (bytes.size() >= int(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(bytes.cbegin(), bytes.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Bound but never listening; the file outlives the descriptor.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace OrvTest
