/*
 * Plays one end of a Unix stream socket with blocking calls. connectTo() opens the link, take()
 * polls through awaitUnread() before each read, and close(), which the destructor also runs,
 * leaves the object ready to connect again.
 */
#include "SidePeer.h"

#include <QFile>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

SidePeer::~SidePeer()
{
    close();
}

bool SidePeer::connectTo(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The name must leave room for the terminating zero that address{} supplies, and an open link
    // is not replaced.
    if (socket_ >= 0 || name.size() >= int(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return socket_ >= 0 && ::connect(socket_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
}

bool SidePeer::send(const QByteArray &bytes)
{
    // MSG_NOSIGNAL makes a closed peer a false answer here instead of a SIGPIPE that ends the
    // test.
    return ::send(socket_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

QByteArray SidePeer::take(int size, int timeoutMs)
{
    QByteArray bytes;
    while (bytes.size() < size && awaitUnread(timeoutMs)) {
        char chunk[256];
        const ssize_t got = ::recv(socket_, chunk, std::min(sizeof(chunk), size_t(size - bytes.size())), 0);
        if (got <= 0)
            break;
        bytes.append(chunk, int(got));
    }
    return bytes;
}

bool SidePeer::awaitUnread(int timeoutMs)
{
    pollfd wait{socket_, POLLIN, 0};
    return ::poll(&wait, 1, timeoutMs) == 1 && (wait.revents & POLLIN);
}

void SidePeer::close()
{
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}
